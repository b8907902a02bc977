#pragma once

#include <QString>

// The terminal's few local settings, in "dati.ini" (section "CONFIG") in the user's documents
// folder. Every read looks at the file, so a value written by one screen, or by hand, is what
// the next read anywhere sees; the parsed file is reused only while the file is provably
// unchanged (same file, size and modification time, and old enough that a later write could
// not have kept that time). Absent keys read as the empty text. Safe from any thread.
QString SettingsFilePath();
QString ReadSetting(const QString &key);

// False when value holds a control character (below U+0020: line breaks, NUL, tab, ...), which
// the file cannot hold: a line break would end the line and start another key.
bool IsStorableSettingValue(const QString &value);

// Creates the folder and the file when missing. The file is replaced atomically, so a reader
// on another thread, or a crash mid-write, never sees half a file. Raises ETerminalError,
// naming the key, for a value IsStorableSettingValue refuses (the file is left untouched),
// and when the file cannot be written.
void WriteSetting(const QString &key, const QString &value);
