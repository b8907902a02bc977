#pragma once

#include "LocalisationMessages.h"
#include "AppMessages.h"
#include "Session.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class DemoModule;
class SqliteDatabase;

// The demo warehouse: operators, companies, pallets, positions, packages, translations and
// button rules in a SQLite file, answered the way the warehouse host answers the terminal, and
// the workflow modules (DemoModule) with their own tables. One method per endpoint; refusals
// come back as answers with a Status other than "1" and an Italian Messaggio, which the endpoints
// give the operator in the operator's language. Every change is committed before the answer is
// returned, so it survives a restart. Not thread-safe: callers serialise the calls.
class DemoWarehouse final
{
public:
    // Opens the database file, creating and seeding it when it is new and bringing an older
    // demo database up to date. Raises ESqliteError when the file cannot be opened, is not a
    // database, or comes from a newer demo host.
    explicit DemoWarehouse(const QString &path);
    ~DemoWarehouse();
    Q_DISABLE_COPY_MOVE(DemoWarehouse)

    // Status "1" with the operator's id and current company, or "0".
    TLoginResponse login(const TOlvanUserLoginRequest &request);
    // The companies the operator may work for; the session's password is checked.
    TElencoDitteResponse ditte(const TSessione &session);
    // The operator's current company, kept for the next login; a company the operator may not work
    // for is refused (the request is not stamped: it chooses the company).
    TResponse settaDitta(const TSettaDittaRequest &request);
    // Every text of the situation, with the operator's two languages.
    TLingueComponentResponse lingue(const TLingueRequest &request);
    // The operator's rules for all sub-menus, whatever the button.
    TPulsantiResponse pulsanti(const TPulsantiRequest &request);
    // The operator's user name, for the request log; empty for an unknown id.
    QString operatorName(qint32 userId);
    // The language the operator reads (a code of the translation tables); Italian for an unknown
    // user name.
    qint32 lingua(const QString &utente);

    // Why a request of this operator for this company is refused; empty when it is not. The
    // endpoints ask this before a stamped request reaches its handler (DemoEndpoints).
    QString rifiuto(qint32 id, const QString &ditta);

    // The database, for the workflow modules.
    SqliteDatabase &db() { return *FDb; }
    const std::vector<std::unique_ptr<DemoModule>> &modules() const { return FModules; }
    // The module of type Module (for the tests).
    template <class Module>
    Module &module() const
    {
        for (const auto &m : FModules)
            if (auto *found = dynamic_cast<Module *>(m.get()))
                return *found;
        throw std::logic_error("no such demo module");
    }

private:
    struct Operatore
    {
        qint32 id = 0;
        QString utente;
        qint32 lingua1 = 0;
        qint32 lingua2 = 0;
        QString regole;
    };
    std::optional<Operatore> operatore(qint32 id);
    bool abilitato(qint32 id, const QString &ditta);
    bool passwordOk(qint32 id, const QString &password);

    std::unique_ptr<SqliteDatabase> FDb;
    std::vector<std::unique_ptr<DemoModule>> FModules;
};
