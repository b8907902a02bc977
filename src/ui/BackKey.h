#pragma once

#include <functional>

class QWidget;

// Calls handler, guarded (Guard.h), when the hand-held's back key (Esc) is pressed in screen
// and no control of it takes the key for itself. A key held down calls it once.
void OnBackKey(QWidget *screen, std::function<void()> handler);
