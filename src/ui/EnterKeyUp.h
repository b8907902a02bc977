#pragma once

#include <functional>

class QWidget;

// Calls handler, guarded (Guard.h), each time Enter (the main key or the keypad's) is released
// in control, as the scanners send it after a code. On the release, not the press: a handler that moves the focus
// to another window must not have that window receive the release of the same key. Each call
// is a scan of control's (ScanInProgress), whose outcome gives the operator its feedback.
void OnEnterKeyUp(QWidget *control, std::function<void()> handler);
