#pragma once

#include <QJsonArray>

class SqliteDatabase;

// The warehouse as the demo host's page shows it: what the terminals changed, table by table
// (pallets and their positions, goods-in documents and the packages booked, pick lists and their
// cartons, pallet data, prints, moves and checks). Each is read with named columns, so a table
// that gains columns shows as before; a table that cannot be read shows why, the others still
// show. Each table: its title, its name, its columns and its rows as text, and "error" when it
// could not be read.
QJsonArray ReadDemoStateTables(SqliteDatabase &db);
