#pragma once

#include <QString>

// The terminal's few local settings, in "dati.ini" (section "CONFIG") in the user's documents
// folder. Every call opens and closes the file; nothing is cached, so a value written by one
// screen is what the next read anywhere sees. Absent keys read as the empty text.
QString SettingsFilePath();
QString ReadSetting(const QString &key);
// Creates the folder and the file when missing. The file is replaced atomically, so a reader
// on another thread, or a crash mid-write, never sees half a file. Raises ETerminalError
// when the file cannot be written.
void WriteSetting(const QString &key, const QString &value);
