#pragma once

class SqliteDatabase;

// The version of the warehouse core's tables (PRAGMA user_version).
inline constexpr int DemoCoreSchemaVersion = 5;

// Brings the warehouse core's tables from version `from` (0: a new file) to
// DemoCoreSchemaVersion: creates them and fills them with the demo operators, companies,
// pallets, positions, translations and button rules, then adds what later versions brought.
void MigrateDemoWarehouse(SqliteDatabase &db, int from);
