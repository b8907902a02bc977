#pragma once

class SqliteDatabase;

// Creates the demo warehouse's tables and fills them with the demo operators, companies,
// pallets, positions, translations and button rules. Runs once, on a new database file.
void CreateDemoWarehouse(SqliteDatabase &db);
