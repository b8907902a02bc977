#pragma once

#include <span>

class SqliteDatabase;

// What the demo modules' migration steps share.

// One translated text of the terminal's project.
struct DemoTesto
{
    int situazione;
    const char *componente; // a control key ("Frame.Control") or "#MSG" and the message number
    const char *testo;
};

// Language codes of the translation tables: 1 is the terminal's own Italian.
inline constexpr int DemoItaliano = 1;
inline constexpr int DemoInglese = 2;

// Adds English texts to the terminal's project (Situazioni::Progetto); a text already there is
// kept.
void AddEnglishTexts(SqliteDatabase &db, std::span<const DemoTesto> testi);
// The same for Italian texts: for the captions whose text built into the terminal is not Italian.
void AddItalianTexts(SqliteDatabase &db, std::span<const DemoTesto> testi);

// Adds a column to a shared table unless another module's step added it already.
void AddColumnIfMissing(SqliteDatabase &db, const char *table, const char *column, const char *definition);
