#pragma once

class QWidget;

// Windows that show something while the scanner goes on typing into the screen beneath them:
// the messages that take no input and the error dialog of a failed scan, out of hand-held mode
// (on the hand-held they stand in the screen's message panel, which takes no keys).

// The control that gets the keys left to holder: the one with the focus in holder's window
// (the window itself when nothing there has it). A dialog that has closed gives way to the
// window it was opened over, so the scan edit of a step still gets the keys left to an input
// dialog the step had opened. Null when holder's screen is not up.
QWidget *KeyboardHolder(QWidget *holder);

// Before window is shown: it opens without being activated, is not modal and takes no keyboard
// focus, nor do any of its controls, so the window system keeps the keys with the screen beneath.
// A key that reaches it all the same (a window manager that activates it regardless) is handed
// on to KeyboardHolder(holder) in the order the keys came, so a code typed half before and half
// after the window opened arrives whole; activated all the same, it gives the activation back.
// Touches still reach its buttons.
void LeaveKeyboardTo(QWidget *window, QWidget *holder);
