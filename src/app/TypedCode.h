#pragma once

#include <QString>

#include <functional>

class QWidget;

// Calls handler, guarded (Guard.h), with the code a keyboard-wedge scanner types into screen, a
// screen without an edit, when its Enter comes: a scan there is heard, not lost among keys no
// control takes.
void OnTypedCode(QWidget *screen, std::function<void(const QString &code)> handler);
