/*
 * Answers the terminal's login, company, language and button requests from the demo SQLite
 * database. On construction it also brings the core tables and then each workflow module's tables
 * up to their schema versions, all in one transaction. Operators are looked up by id through
 * operatore, which the endpoints use to refuse unknown ids. Passwords are checked by hashing the
 * given one with the stored salt and comparing against the stored hash. Module versions are kept
 * in moduli by module name, so each module migrates on its own from the version it last reached.
 */
#include "DemoWarehouse.h"

#include "DemoModule.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoSeed.h"
#include "Passwords.h"
#include "Sqlite.h"

using namespace DemoReplies;

namespace {

// Reads SQLite's user_version header field, which is 0 in a new file; the core schema version is
// kept there.
qint64 userVersion(SqliteDatabase &db)
{
    SqliteStatement pragma(db, "PRAGMA user_version");
    pragma.next();
    return pragma.integer(0);
}

} // namespace

DemoWarehouse::DemoWarehouse(const QString &path)
    : FDb(std::make_unique<SqliteDatabase>(path)), FModules(CreateDemoModules(*this))
{
    // Inside the transaction, so two hosts started on one new file seed it once, and a
    // migration that fails leaves the file as it was.
    SqliteTransaction transaction(*FDb);
    const auto tooNew = [this] {
        return ESqliteError(
            QStringLiteral("Database %1: creato da una versione più recente di wmsterm-demohost").arg(FDb->path()));
    };
    // A file written by a newer host is refused before any migration runs. For example,
    // user_version 6 against DemoCoreSchemaVersion 5 throws, and the uncommitted transaction
    // leaves the file untouched.
    const qint64 version = userVersion(*FDb);
    if (version > DemoCoreSchemaVersion)
        throw tooNew();
    // The core migration runs first, then the modules in FModules order.
    MigrateDemoWarehouse(*FDb, int(version));
    for (const auto &module : FModules) {
        SqliteStatement current(*FDb, "SELECT versione FROM moduli WHERE nome = ?1", module->name());
        // A module with no row in moduli starts from 0, so all of its steps run.
        const int from = current.next() ? int(current.integer(0)) : 0;
        if (from > module->schemaVersion())
            throw tooNew();
        // One migrate call per version: a module recorded at 2 with schemaVersion 4 gets
        // migrate(db, 2), then migrate(db, 3).
        for (int step = from; step < module->schemaVersion(); ++step)
            module->migrate(*FDb, step);
        // Records the version reached, even when no step ran.
        SqliteStatement(*FDb, "INSERT OR REPLACE INTO moduli (nome, versione) VALUES (?1, ?2)", module->name(),
                        module->schemaVersion())
            .run();
    }
    transaction.commit();
}

DemoWarehouse::~DemoWarehouse() = default;

// The password is checked against the row found by user name, so an unknown name and a wrong
// password get the same refusal. The ditta returned is the company stored on the operator row,
// which settaDitta writes.
TLoginResponse DemoWarehouse::login(const TOlvanUserLoginRequest &request)
{
    SqliteStatement op(*FDb, "SELECT id, utente, ditta FROM operatori WHERE utente = ?1", request.FUtente);
    if (!op.next() || !passwordOk(qint32(op.integer(0)), request.FPassword))
        return refusal<TLoginResponse>(QStringLiteral("Utente o password errati"));
    TLoginResponse answer;
    answer.FStatus = accettato;
    answer.FUserId = qint32(op.integer(0));
    answer.FDitta = op.text(2);
    answer.FMessaggio = QStringLiteral("Benvenuto %1").arg(op.text(1));
    return answer;
}

TElencoDitteResponse DemoWarehouse::ditte(const TSessione &session)
{
    const std::optional<Operatore> op = operatore(session.FUserId);
    // Three checks must all pass: the id exists, its user name equals the session's ignoring case,
    // and the session's password hashes to the stored value.
    if (!op || op->utente.compare(session.FUtente, Qt::CaseInsensitive) != 0 || !passwordOk(op->id, session.FPassword))
        return refusal<TElencoDitteResponse>(QStringLiteral("Utente non autorizzato"));
    TElencoDitteResponse answer;
    SqliteStatement ditte(*FDb, "SELECT ditta FROM operatori_ditte WHERE operatore = ?1 ORDER BY ordine", op->id);
    while (ditte.next())
        answer.FDitte.append(ditte.text(0));
    answer.FStatus = accettato;
    return answer;
}

TResponse DemoWarehouse::settaDitta(const TSettaDittaRequest &request)
{
    if (const QString why = rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<TResponse>(why);
    // The choice is stored only after rifiuto returns empty. login returns it as the operator's
    // company next time.
    SqliteStatement(*FDb, "UPDATE operatori SET ditta = ?1 WHERE id = ?2", request.FDitta, request.FUtenteId).run();
    return TResponse(accettato, QStringLiteral("Ditta %1 selezionata").arg(request.FDitta));
}

TLingueComponentResponse DemoWarehouse::lingue(const TLingueRequest &request)
{
    // The answer has no Status: an unknown operator gets an empty table, the screens stay Italian.
    TLingueComponentResponse answer;
    answer.FLingua1 = DemoItaliano;
    answer.FLingua2 = DemoItaliano;
    const std::optional<Operatore> op = operatore(request.FUtenteId);
    if (!op)
        return answer;
    answer.FLingua1 = op->lingua1;
    answer.FLingua2 = op->lingua2;
    // Texts are filtered by project and situation only, not by language. Rows of every language go
    // out in insertion order.
    SqliteStatement testi(*FDb,
                          "SELECT componente, lingua, testo FROM lingue WHERE progetto = ?1 AND situazione = ?2"
                          " ORDER BY rowid",
                          request.FProgetto, request.FSituazione);
    while (testi.next())
        answer.FLingue.append({testi.text(0), qint32(testi.integer(1)), testi.text(2)});
    return answer;
}

TPulsantiResponse DemoWarehouse::pulsanti(const TPulsantiRequest &request)
{
    TPulsantiResponse answer;
    answer.FStatus = accettato;
    // An unknown operator still gets an accepted answer, with no rules.
    if (const std::optional<Operatore> op = operatore(request.FUtenteId))
        answer.FRegole = op->regole;
    return answer;
}

QString DemoWarehouse::operatorName(qint32 userId)
{
    const std::optional<Operatore> op = operatore(userId);
    return op ? op->utente : QString();
}

qint32 DemoWarehouse::lingua(const QString &utente)
{
    SqliteStatement op(*FDb, "SELECT lingua1 FROM operatori WHERE utente = ?1", utente);
    return op.next() ? qint32(op.integer(0)) : DemoItaliano;
}

std::optional<DemoWarehouse::Operatore> DemoWarehouse::operatore(qint32 id)
{
    SqliteStatement op(*FDb, "SELECT utente, lingua1, lingua2, regole FROM operatori WHERE id = ?1", id);
    if (!op.next())
        return std::nullopt;
    return Operatore{id, op.text(0), qint32(op.integer(1)), qint32(op.integer(2)), op.text(3)};
}

bool DemoWarehouse::abilitato(qint32 id, const QString &ditta)
{
    return SqliteStatement(*FDb, "SELECT 1 FROM operatori_ditte WHERE operatore = ?1 AND ditta = ?2", id, ditta)
        .next();
}

bool DemoWarehouse::passwordOk(qint32 id, const QString &password)
{
    SqliteStatement op(*FDb, "SELECT sale, password_sha256 FROM operatori WHERE id = ?1", id);
    // A missing row fails, as does any mismatch between the hex string from PasswordHash and the
    // stored one.
    return op.next() && PasswordHash(op.text(0), password) == op.text(1);
}

QString DemoWarehouse::rifiuto(qint32 id, const QString &ditta)
{
    // The unknown-operator case comes first, so its message names that cause instead of a company
    // that is not enabled.
    if (!operatore(id))
        return QStringLiteral("Operatore sconosciuto");
    if (!abilitato(id, ditta))
        return QStringLiteral("Ditta %1 non abilitata per l'operatore").arg(ditta);
    return {};
}
