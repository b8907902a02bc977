#pragma once

class QString;

// The application's error dialog: text with one OK button. It returns at once; the dialog keeps
// the other windows from input until the operator presses OK, and then deletes itself.
void ShowErrorDialog(const QString &text);
