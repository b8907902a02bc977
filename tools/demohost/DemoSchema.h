#pragma once

#include <span>

class SqliteDatabase;

// What the demo modules' migration steps share.

// One translated text for the demo's English-speaking operator.
struct DemoTesto
{
    int situazione;
    const char *componente; // a control key ("Frame.Control") or "#MSG" and the message number
    const char *testo;
};

// Adds English texts (language 2, project 532); a text already there is kept.
void AddEnglishTexts(SqliteDatabase &db, std::span<const DemoTesto> testi);

// Adds a column to a shared table unless another module's step added it already.
void AddColumnIfMissing(SqliteDatabase &db, const char *table, const char *column, const char *definition);
