#include "DemoWarehouse.h"

#include "DemoSeed.h"
#include "Passwords.h"
#include "Sqlite.h"

namespace {

constexpr qint64 schemaVersion = 1;
constexpr qint32 italiano = 1;

const QString rifiutato = QStringLiteral("0");
const QString accettato = QStringLiteral("1");

// A refused request: Status "0" and why, every other member empty.
template <class Answer>
Answer refusal(const QString &messaggio)
{
    Answer answer;
    answer.FStatus = rifiutato;
    answer.FMessaggio = messaggio;
    return answer;
}

// A position as messages name it: a pallet just received has none yet.
QString nomePosizione(const QString &codice)
{
    return codice.isEmpty() ? QStringLiteral("nessuna posizione") : codice;
}

} // namespace

DemoWarehouse::DemoWarehouse(const QString &path) : FDb(std::make_unique<SqliteDatabase>(path))
{
    // Inside the transaction, so two hosts started on one new file seed it once.
    SqliteTransaction transaction(*FDb);
    const qint64 version = [this] {
        SqliteStatement pragma(*FDb, "PRAGMA user_version");
        pragma.next();
        return pragma.integer(0);
    }();
    if (version == 0)
        CreateDemoWarehouse(*FDb);
    else if (version > schemaVersion)
        throw ESqliteError(QStringLiteral("Database %1: creato da una versione più recente di wmsterm-demohost")
                               .arg(FDb->path()));
    transaction.commit();
}

DemoWarehouse::~DemoWarehouse() = default;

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
    SqliteStatement(*FDb, "UPDATE operatori SET ditta = ?1 WHERE id = ?2", request.FDitta, request.FUtenteId).run();
    return TResponse(accettato, QStringLiteral("Ditta %1 selezionata").arg(request.FDitta));
}

TLingueComponentResponse DemoWarehouse::lingue(const TLingueRequest &request)
{
    // The answer has no Status: an unknown operator gets an empty table, the screens stay Italian.
    TLingueComponentResponse answer;
    answer.FLingua1 = italiano;
    answer.FLingua2 = italiano;
    const std::optional<Operatore> op = operatore(request.FUtenteId);
    if (!op)
        return answer;
    answer.FLingua1 = op->lingua1;
    answer.FLingua2 = op->lingua2;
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
    if (const QString why = rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<TPulsantiResponse>(why);
    TPulsantiResponse answer;
    answer.FStatus = accettato;
    answer.FRegole = operatore(request.FUtenteId)->regole;
    return answer;
}

TPosizPalletPalletResponse DemoWarehouse::inputPallet(const TPosizPalletPalletRequest &request)
{
    if (const QString why = rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<TPosizPalletPalletResponse>(why);
    SqliteStatement pallet(*FDb,
                           "SELECT codice, segnapallet, depositante, posizione, colli_presenti, colli_appartati"
                           " FROM pallet WHERE ditta = ?1 AND segnapallet = ?2",
                           request.FDitta, request.FSegnaPallet.trimmed());
    if (!pallet.next())
        return refusal<TPosizPalletPalletResponse>(QStringLiteral("Pallet sconosciuto"));
    TPosizPalletPalletResponse answer;
    answer.FStatus = accettato;
    answer.FCodice = pallet.text(0);
    answer.FSegnaPallet = pallet.text(1);
    answer.FDepositante = pallet.text(2);
    answer.FPosizione = pallet.text(3);
    answer.FColliPresenti = qint32(pallet.integer(4));
    answer.FColliAppartati = qint32(pallet.integer(5));
    answer.FMessaggio = QStringLiteral("Pallet %1 in %2")
                            .arg(answer.FSegnaPallet,
                                 nomePosizione(answer.FPosizione));
    return answer;
}

TPosizPalletPosizResponse DemoWarehouse::inputPosiz(const TPosizPalletPosizRequest &request)
{
    using Answer = TPosizPalletPosizResponse;
    if (const QString why = rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<Answer>(why);

    SqliteTransaction transaction(*FDb);
    SqliteStatement pallet(*FDb, "SELECT segnapallet, posizione FROM pallet WHERE ditta = ?1 AND codice = ?2",
                           request.FDitta, request.FCodice);
    if (!pallet.next())
        return refusal<Answer>(QStringLiteral("Pallet sconosciuto"));
    const QString segnapallet = pallet.text(0);
    const QString attuale = pallet.text(1);
    SqliteStatement posizione(*FDb, "SELECT codice, capienza FROM posizioni WHERE codice = ?1",
                              request.FPosiz.trimmed());
    if (!posizione.next())
        return refusal<Answer>(QStringLiteral("Posizione sconosciuta"));
    const QString nuova = posizione.text(0);

    QString messaggio;
    if (nuova == attuale) {
        // Already there: the answer to an earlier request got lost and the terminal asks again.
        messaggio = QStringLiteral("Pallet %1 già in %2").arg(segnapallet, nuova);
    } else {
        // The request carries the position the operator saw: another terminal may have moved
        // the pallet since, and a move from the wrong place would make the stock records lie.
        if (request.FPosizione != attuale)
            return refusal<Answer>(QStringLiteral("Pallet %1 spostato nel frattempo in %2: rileggere il pallet")
                                       .arg(segnapallet, nomePosizione(attuale)));
        if (const qint64 capienza = posizione.integer(1); capienza > 0) {
            SqliteStatement occupati(*FDb, "SELECT COUNT(*) FROM pallet WHERE posizione = ?1", nuova);
            occupati.next();
            if (occupati.integer(0) >= capienza)
                return refusal<Answer>(QStringLiteral("Posizione %1 occupata").arg(nuova));
        }
        SqliteStatement(*FDb, "UPDATE pallet SET posizione = ?1 WHERE codice = ?2", nuova, request.FCodice).run();
        SqliteStatement(*FDb,
                        "INSERT INTO movimenti (quando, operatore, ditta, pallet, da, a)"
                        " VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?1, ?2, ?3, ?4, ?5)",
                        request.FUtenteId, request.FDitta, request.FCodice, attuale, nuova)
            .run();
        transaction.commit();
        messaggio = QStringLiteral("Pallet %1 da %2 a %3").arg(segnapallet, nomePosizione(attuale), nuova);
    }
    Answer answer;
    answer.FStatus = accettato;
    answer.FPosizione = nuova;
    answer.FMessaggio = messaggio;
    return answer;
}

QString DemoWarehouse::operatorName(qint32 userId)
{
    const std::optional<Operatore> op = operatore(userId);
    return op ? op->utente : QString();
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
    return op.next() && PasswordHash(op.text(0), password) == op.text(1);
}

QString DemoWarehouse::rifiuto(qint32 id, const QString &ditta)
{
    if (!operatore(id))
        return QStringLiteral("Operatore sconosciuto");
    if (!abilitato(id, ditta))
        return QStringLiteral("Ditta %1 non abilitata per l'operatore").arg(ditta);
    return {};
}
