#pragma once

class QString;

// The application's error dialog: text with one OK button. It returns at once, and the dialog
// deletes itself once the operator has pressed OK. An error that ends a scan typed into an edit
// (shown while the scan is open, see GuardedScan) leaves the keyboard to that scan's screen, as
// the messages of a refused scan do: the scanner goes on while the dialog is up, and the failed
// code, kept in the edit for another try, is selected, so that the next code scanned replaces
// it; on the hand-held it stands in the message panel of that screen (MessagePanel.h). Any
// other error keeps the other windows from input until OK.
void ShowErrorDialog(const QString &text);
