/*
 * Exercises the demo host's scan-and-print endpoint in-process, with no HTTP: each test gets a
 * fresh SQLite file in a temporary directory. `reopen` rebuilds the warehouse and its endpoints on
 * that file, which shows what survives a restart. Requests are built as raw JSON by `stampa`;
 * `post` parses the reply; and `printsLogged` counts rows in the print log. The tests cover answer
 * status and messages, label counts, pick-list checks, and the upgrade of an old database.
 */
#include "DemoEndpoints.h"
#include "DemoWarehouse.h"
#include "Json.h"
#include "PrintingMessages.h"
#include "Sqlite.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Print target fragment: server, two printers, user 1 and company. It is also spliced into each
// request.
const QByteArray milano = R"("MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":11,"Stampante2":12,"UtenteId":1,"Ditta":"ALFA SRL"})";
// A pick list of 0 with empty fields, as sent when no list is fixed yet.
const QByteArray emptyList = R"({"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})";
const QByteArray list4201 = R"({"ListaPrelievo":4201,"Depositante":"ROSSI","Linea":"L1","ListaPrelievoReplica":""})";

// A scan-and-print request as the terminal writes it, as mario (1) on ALFA SRL.
QByteArray stampa(const QByteArray &barcode, const QByteArray &modo = "Standard", bool controllo = false,
                  const QByteArray &lista = emptyList, const QByteArray &target = milano)
{
    // Builds the request by concatenation in a fixed field order; the company appears both in the
    // target and at the end.
    return R"({"Modo":")" + modo + R"(","Barcode":")" + barcode + "\"," + target + R"(,"ControlloListaUscita":)"
           + (controllo ? "true" : "false") + R"(,"ListaUscita":)" + lista + R"(,"UtenteId":1,"Ditta":"ALFA SRL"})";
}

} // namespace

// "Labrix/Stampa" on the demo host: shipments, their label counts, pick lists, and the print log.
class TestDemoLabrix : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        reopen();
    }
    void cleanup()
    {
        // The endpoints hold a reference to the warehouse, so they go first, and the directory
        // with the database goes last.
        FEndpoints.reset();
        FWarehouse.reset();
        FDir.reset();
    }

    void firstLabel_printedAndCounted()
    {
        // Uses the endpoints directly, so the whole raw body can be compared, not just parsed
        // fields.
        const DemoReply reply = FEndpoints->post(QStringLiteral("Labrix/Stampa"), stampa("SPED0000000001"));

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body,
                 QByteArray(R"({"Info":{"Spedizione":"BRT","EtichetteTotali":3,"EtichetteStampate":1,"EtichetteDaStampare":2,)"
                            R"("PickingListNumber":"4201","OrderNumber":"ORD-7781","CrtNumber":"CRT-01"},"ListaUscita":)"
                            + emptyList
                            + ",\"Status\":\"1\",\"Messaggio\":\"Etichetta SPED0000000001 stampata su MWP-MILANO,"
                              " stampanti 11 e 12, per l'utente 1 di ALFA SRL\"}"));
        // Exactly one print row must be logged, holding the request path, barcode, target,
        // printers, user and operator.
        SqliteStatement log(FWarehouse->db(), "SELECT richiesta, barcode, server, stampante1, stampante2, utente, operatore FROM stampe");
        QVERIFY(log.next());
        QCOMPARE(log.text(0), QStringLiteral("Labrix/Stampa"));
        QCOMPARE(log.text(1), QStringLiteral("SPED0000000001"));
        QCOMPARE(log.text(2), QStringLiteral("MWP-MILANO"));
        QCOMPARE(log.integer(3), 11);
        QCOMPARE(log.integer(4), 12);
        QCOMPARE(log.integer(5), 1);
        QCOMPARE(log.integer(6), 1);
        QVERIFY(!log.next());
    }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("status");
        // Status is compared as text; spedizione is checked only when info comes back; logged says
        // whether one print row is expected.
        QTest::addColumn<QString>("messaggio"); // start of it
        QTest::addColumn<QString>("spedizione");
        QTest::addColumn<bool>("logged");

        QTest::newRow("COLLI SPECIALI") << stampa("SPED0000000010") << "1" << "Etichetta SPED0000000010 stampata"
                                        << "COLLI SPECIALI" << true;
        QTest::newRow("06 scanned, AHD received") << stampa("AHD12345678") << "1" << "Etichetta AHD12345678 stampata"
                                                  << "DHL" << true;
        QTest::newRow("refused with a reason")
            << stampa("SPED0000000020") << "0" << "Spedizione bloccata: indirizzo del destinatario incompleto" << "" << false;
        QTest::newRow("answered 2") << stampa("SPED0000000030") << "2" << "Etichette già stampate dal corriere" << "" << false;
        QTest::newRow("unknown") << stampa("SPED0000000099") << "0" << "Spedizione SPED0000000099 sconosciuta" << "" << false;
        QTest::newRow("Albaran shipment in standard mode")
            << stampa("NORBO00001") << "0" << "Spedizione NORBO00001 Albaran: stamparla da \"2 - Labrix Albaran\"" << ""
            << false;
        QTest::newRow("Albaran shipment in Albaran mode") << stampa("NORBO00001", "Albaran") << "1"
                                                          << "Etichetta NORBO00001 stampata" << "GLS" << true;
        QTest::newRow("print server refuses a target without user")
            << stampa("SPED0000000001", "Standard", false, emptyList,
                      R"("MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":21,"Stampante2":22,"UtenteId":0,"Ditta":"ALFA SRL"})")
            << "0" << "Stampa rifiutata dal server di stampa: Utente mancante o non valido" << "" << false;
        // Camera codes are also matched by the host, with six- or seven-digit numbers leading to
        // different carriers.
        QTest::newRow("camera code") << stampa("CAM100001") << "1" << "Etichetta CAM100001 stampata" << "BRT" << true;
        QTest::newRow("camera code of seven digits")
            << stampa("CAM1000003") << "1" << "Etichetta CAM1000003 stampata" << "DHL" << true;
        QTest::newRow("camera code already printed")
            << stampa("CAM100004") << "0" << "Spedizione CAM100004 già stampata" << "" << false;
        QTest::newRow("slow camera code, printed in the end")
            << stampa("CAM100009") << "1" << "Etichetta CAM100009 stampata" << "BRT" << true;
        // The replace hits every match, so both the target's company and the request's company
        // become BETA SPA.
        QTest::newRow("another company's shipment")
            << QByteArray(stampa("SPED0000000001")).replace(R"("UtenteId":1,"Ditta":"ALFA SRL"})", R"("UtenteId":1,"Ditta":"BETA SPA"})")
            << "0" << "Spedizione SPED0000000001 sconosciuta" << "" << false;
    }
    void outcomes()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, status);
        QFETCH(QString, messaggio);
        QFETCH(QString, spedizione);
        QFETCH(bool, logged);

        const auto answer = post(request);

        QCOMPARE(answer.FStatus, status);
        QVERIFY2(answer.FMessaggio.startsWith(messaggio), qPrintable(answer.FMessaggio));
        // Shipment info comes back only on status "1"; refusals carry just a message.
        QCOMPARE(answer.FInfo.has_value(), status == u"1");
        if (answer.FInfo)
            QCOMPARE(answer.FInfo->FSpedizione, spedizione);
        // Only printed labels are logged, so each row expects zero or one print.
        QCOMPARE(printsLogged(), logged ? 1 : 0);
    }

    // One label a scan, kept across restarts; a shipment with all its labels out reprints.
    void labels_countUpAndStay()
    {
        QCOMPARE(post(stampa("SPED0000000002")).FInfo->FEtichetteStampate, 1);
        // Reopening on the same file shows that the count is kept in the database, not in memory.
        reopen();
        const auto second = post(stampa("SPED0000000002"));
        QCOMPARE(second.FInfo->FEtichetteStampate, 2);
        QCOMPARE(second.FInfo->FEtichetteDaStampare, 0);
        // The third scan reprints: status stays "1" and the counts stay at 2 and 0, yet it is
        // still logged, hence three prints.
        const auto reprint = post(stampa("SPED0000000002"));
        QCOMPARE(reprint.FStatus, QStringLiteral("1"));
        QCOMPARE(reprint.FInfo->FEtichetteStampate, 2);
        QCOMPARE(reprint.FInfo->FEtichetteDaStampare, 0);
        QCOMPARE(printsLogged(), 3);
    }

    // The first print fixes the list; a shipment of another list, or of none, is refused.
    void pickList_checked()
    {
        // With the check on and an empty list, the host answers with the shipment's own list,
        // which the terminal sends back afterwards.
        const auto first = post(stampa("SPED0000000001", "Standard", true));
        QCOMPARE(first.FStatus, QStringLiteral("1"));
        QVERIFY(first.FListaUscita);
        QCOMPARE(ObjectToJsonString(*first.FListaUscita).toLatin1(), list4201);

        QCOMPARE(post(stampa("SPED0000000003", "Standard", true, list4201)).FStatus, QStringLiteral("1"));
        const auto other = post(stampa("SPED0000000009", "Standard", true, list4201));
        QCOMPARE(other.FStatus, QStringLiteral("0"));
        QCOMPARE(other.FMessaggio, QStringLiteral("Spedizione SPED0000000009 della lista 4300 (BIANCHI, linea L2),"
                                                  " non della lista 4201 (ROSSI, linea L1)"));
        const auto none = post(stampa("SPED0000000010", "Standard", true, list4201));
        QCOMPARE(none.FStatus, QStringLiteral("0"));
        QCOMPARE(none.FMessaggio, QStringLiteral("Spedizione SPED0000000010 fuori da ogni lista di prelievo"));
        // Without the check the same shipment prints.
        QCOMPARE(post(stampa("SPED0000000009")).FStatus, QStringLiteral("1"));
        // Only the three printed scans are logged; the two refusals are not.
        QCOMPARE(printsLogged(), 3);
    }

    // A database made before scan-and-print keeps its print log and gains the shipments.
    void databaseWithoutShipments_isBroughtUpToDate()
    {
        QCOMPARE(post(stampa("SPED0000000001")).FStatus, QStringLiteral("1"));
        // The warehouse is closed before the file is edited from outside.
        FEndpoints.reset();
        FWarehouse.reset();
        // The edit mimics an older database: the module version goes back to 1, the shipments
        // table is dropped, and the situation 13 texts are deleted.
        SqliteDatabase(FDir->filePath(QStringLiteral("demo.sqlite")))
            .exec("UPDATE moduli SET versione = 1 WHERE nome = 'stampa'; DROP TABLE labrix_spedizioni;"
                  " DELETE FROM lingue WHERE situazione = 13;");

        reopen();

        // Opening it upgrades the schema and keeps the existing print log.
        QCOMPARE(printsLogged(), 1);
        const auto again = post(stampa("SPED0000000001"));
        QCOMPARE(again.FStatus, QStringLiteral("1"));
        // The shipments table is rebuilt, so the label count starts again at 1.
        QCOMPARE(again.FInfo->FEtichetteStampate, 1);
        QCOMPARE(post(stampa("CAM100002")).FStatus, QStringLiteral("1"));
        SqliteStatement english(FWarehouse->db(),
                                "SELECT testo FROM lingue WHERE situazione = 13 AND componente = 'StaticEticTot' AND lingua = 2");
        QVERIFY(english.next());
        // The upgrade restores the deleted texts, here the English one.
        QCOMPARE(english.text(0), QStringLiteral("Labels total:"));
    }

private:
    void reopen()
    {
        // The reset order matters: endpoints before the warehouse they reference, and both before
        // a new open of the same file.
        FEndpoints.reset();
        FWarehouse.reset();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
        FEndpoints = std::make_unique<DemoEndpoints>(*FWarehouse);
    }
    TLabrixStampaResponse post(const QByteArray &body)
    {
        const DemoReply reply = FEndpoints->post(QStringLiteral("Labrix/Stampa"), body);
        // A non-200 reply is only logged; parsing then goes ahead.
        if (reply.status != 200)
            qWarning("%s", reply.body.constData());
        const auto answer = JsonToObject<TLabrixStampaResponse>(QString::fromUtf8(reply.body));
        // An unparsable body gives a default response, whose empty status fails the callers'
        // comparisons.
        return answer ? *answer : TLabrixStampaResponse();
    }
    int printsLogged()
    {
        // Counts only scan-and-print rows, so other requests logged in the same table are ignored.
        SqliteStatement count(FWarehouse->db(), "SELECT COUNT(*) FROM stampe WHERE richiesta = 'Labrix/Stampa'");
        count.next();
        return int(count.integer(0));
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
    std::unique_ptr<DemoEndpoints> FEndpoints;
};

QTEST_MAIN(TestDemoLabrix)
#include "tst_demolabrix.moc"
