#pragma once

class QWidget;

// A screen the operator has closed is released once none of the windows it opened is still
// open: a pallet data screen with typed measures outlives the screen that opened it, which goes
// when that window closes. A screen shown again before that is kept. Safe to call again.
void ReleaseWhenClosed(QWidget *screen);

// True while a window among widget's descendants is shown.
bool HasOpenWindows(const QWidget *widget);
