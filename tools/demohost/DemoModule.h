#pragma once

#include <QString>

#include <memory>
#include <vector>

class DemoEndpoints;
class DemoWarehouse;
class SqliteDatabase;

// One workflow's part of the demo host: its own tables, its demo data and its endpoints. The
// warehouse core (operators, companies, translations, button rules, pallets, positions and
// packages) is shared by every module.
//
// A module's schema grows in steps, and a step once released never changes: a new table or
// column is a new step, so a demo database made by an older host is brought up to date
// instead of being refused. The database keeps each module's version in "moduli".
class DemoModule
{
public:
    virtual ~DemoModule() = default;

    // The module's name in "moduli".
    virtual QString name() const = 0;
    // How many schema steps the module has.
    virtual int schemaVersion() const { return 0; }
    // Step `step` (from 0): brings the module's tables from version step to step + 1 and fills
    // what is new with demo data. Runs inside the opening transaction.
    virtual void migrate(SqliteDatabase &db, int step)
    {
        (void)db;
        (void)step;
    }
    // Registers the module's endpoints.
    virtual void addEndpoints(DemoEndpoints &endpoints) = 0;
};

// Every module of the demo host, in the order they are migrated.
std::vector<std::unique_ptr<DemoModule>> CreateDemoModules(DemoWarehouse &warehouse);
