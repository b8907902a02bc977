#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

// The terminal's few local settings, in "dati.ini" (section "CONFIG") in the user's documents
// folder. Every read looks at the file, so a value written by one screen, or by hand, is what
// the next read anywhere sees; the parsed file is reused only while the file is provably
// unchanged (same file, size and modification time, and old enough that a later write could
// not have kept that time). Absent keys read as the empty text. Safe from any thread.
//
// How the file reads. A line ends at "\n", "\r\n" or a lone "\r". A line holding a NUL, another
// control character but tab, or bytes that are not UTF-8 is damaged: it is skipped, and the
// lines after it read normally (a power cut leaves blocks of NULs behind). Of the other lines,
// one starting with ";" or "#" is a comment, "[name]" starts a section (text after "]" does not
// count), "key=value" sets a key; anything else, a "[" without "]" too, is ignored. Blanks
// around names and values do not count, names match whatever the case of their ASCII letters,
// and a key given twice reads as its last. A UTF-8 signature at the start is allowed.
//
// Without HOME (a service started with a bare environment) the documents folder is
// "Documents" in the account's home from the password database.
QString SettingsFilePath();
QString ReadSetting(const QString &key);
// The values of several keys, in their order, from one look at the file: what a caller that
// needs them together pays for one.
QStringList ReadSettings(std::initializer_list<const char *> keys);

// The value as the last look at the file found it, without looking again: for what is read
// at every scan, where each request the scan makes has looked already (for the host's
// address). Looks at the file when this process has written the settings since, when the
// last look could not be reused, or when nothing has looked yet.
QString ReadSettingAsLastLooked(const QString &key);

// Empty when the file is missing or readable; otherwise a message for the operator naming the
// file, which reads as holding no settings at all. The file cannot be read when it starts with
// a UTF-16 or UTF-32 byte-order mark, or when it holds more than blank lines and not one of its
// lines reads as a section header, a key=value line or a comment: binary data, UTF-16 text
// without a byte-order mark, a file of NULs. A damaged line among good ones does not make it so.
QString SettingsFileProblem();

// False when value holds a control character (below U+0020: line breaks, NUL, tab, ...), which
// the file cannot hold: a line break would end the line and start another key.
bool IsStorableSettingValue(const QString &value);

// Creates the folder and the file when missing. The file is replaced atomically, so a reader
// on another thread, or a crash mid-write, never sees half a file; it keeps its permissions.
// Every other byte stays as it was: the value is replaced on each of the key's lines in every
// CONFIG section (the blanks around it kept); a missing key is added as "key=value" after the
// last key of the first CONFIG section, a missing section at the end of the file, with the
// file's own line ends. Comments, other sections, damaged lines, a missing last line end and a
// UTF-8 signature are kept. An unchanged value leaves the file untouched.
// A file SettingsFileProblem reports is first renamed to "dati.ini.illeggibile" (or the first
// free "dati.ini.illeggibile.N"), then a fresh file holds the key alone.
// Raises ETerminalError, naming the key, for a value IsStorableSettingValue refuses, and
// ESettingsNotWritten, naming the file, when the file cannot be written (permissions, a
// read-only folder, a full disk); either way the file is left untouched.
void WriteSetting(const QString &key, const QString &value);
// Several keys in one replacement of the file, as WriteSetting writes one: all of them or, when
// one value is refused or the file cannot be written, none.
void WriteSettings(const QList<std::pair<QString, QString>> &values);
