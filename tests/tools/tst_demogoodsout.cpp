/*
 * Tests the demo host's print configurations, list and carton goods out, and label printing, all
 * reached by posting raw JSON bodies through DemoEndpoints. Most tests compare the answer's exact
 * bytes, including the host's escapes; others parse it into the response types. Each test starts
 * from a new warehouse in a fresh temporary directory. Cartons always go out against list SL42 for
 * ROSSI. A carton counts as out when it is scanned, or when its label was printed. The label
 * endpoint writes the stampe table, which tests read directly to see what was logged.
 */
#include "DemoEndpoints.h"
#include "DemoWarehouse.h"
#include "GoodsOutMessages.h"
#include "Json.h"
#include "Sqlite.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// mario (1) on ALFA SRL, as the terminal stamps it.
const QByteArray alfa = R"("UtenteId":1,"Ditta":"ALFA SRL")";

// Wraps the members in braces and adds the stamp, so "Lista":"SL42" becomes
// {"Lista":"SL42","UtenteId":1,"Ditta":"ALFA SRL"}; members must be non-empty and carry no braces
// of their own.
QByteArray body(const QByteArray &members)
{
    return QByteArray("{") + members + QByteArray(",") + alfa + QByteArray("}");
}

// ALFA SRL's print configurations 1 and 2 (for no user: the print server refuses it).
const QByteArray target1 = R"("MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":11,"Stampante2":12,)"
                           R"("UtenteId":1,"Ditta":"ALFA SRL"})";
// UtenteId 0 is what makes the print server refuse this target.
const QByteArray target2 = R"("MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":21,"Stampante2":22,)"
                           R"("UtenteId":0,"Ditta":"ALFA SRL"})";

// A refused carton answer with its message, as the host writes it.
QByteArray cartoneRifiutato(const QByteArray &messaggio)
{
    return R"({"Cartone":"","Depositante":"","CodiceBarreCartone":"","ColliSpa":0,"ColliPres":0,"ClosedPallets":0,)"
           R"("Status":"0","Messaggio":")"
           + messaggio + R"("})";
}

} // namespace

// The demo host's print configurations and goods out, as the terminal's requests reach them.
class TestDemoGoodsOut : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
        FEndpoints = std::make_unique<DemoEndpoints>(*FWarehouse);
    }
    void cleanup()
    {
        FEndpoints.reset();
        FWarehouse.reset();
        FDir.reset();
    }

    void leggiConf_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QByteArray>("answer");
        // Configuration 1 comes back with its own user 1 stamped inside the print info.
        QTest::newRow("1") << 1
                           << QByteArray(R"({"MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":11,"Stampante2":12,)"
                                         R"("UtenteId":1,"Ditta":"ALFA SRL"},"Status":"1","Messaggio":""})");
        QTest::newRow("2, for no user")
            << 2 << QByteArray(R"({"MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":21,"Stampante2":22,)"
                               R"("UtenteId":0,"Ditta":"ALFA SRL"},"Status":"1","Messaggio":""})");
        // Status "0" means a configuration exists but is not enabled for the company, and status
        // "2" means no configuration has that number.
        QTest::newRow("3 refused") << 3
                                   << QByteArray(R"({"MorvelWayPrintInfo":null,"Status":"0",)"
                                                 R"("Messaggio":"Configurazione di stampa 3 non abilitata per ALFA SRL"})");
        QTest::newRow("7 names none") << 7
                                      << QByteArray(R"({"MorvelWayPrintInfo":null,"Status":"2",)"
                                                    R"("Messaggio":"Nessuna configurazione di stampa 7"})");
    }
    void leggiConf()
    {
        QFETCH(int, numero);
        QFETCH(QByteArray, answer);
        const DemoReply reply = FEndpoints->post(QStringLiteral("Labrix/LeggiConf"),
                                                 body(R"("Localizzazione":)" + QByteArray::number(numero)));
        // The transport status is 200 even for refusals; the outcome is in the Status field of the
        // body.
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, answer);
    }

    void inputLista_data()
    {
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("open list") << QByteArray("SL42")
                                   << QByteArray(R"({"Lista":"SL42","Depositante":"ROSSI","ListaDataCreazione":"03\/11\/2025",)"
                                                 R"("ColliSpa":0,"ColliPres":6,"ClosedPallets":2,"Status":"1","Messaggio":""})");
        QTest::newRow("shipped") << QByteArray("SL40")
                                 << QByteArray(R"({"Lista":"","Depositante":"","ListaDataCreazione":"","ColliSpa":0,)"
                                               "\"ColliPres\":0,\"ClosedPallets\":0,\"Status\":\"0\",\"Messaggio\":\"Lista SL40 gi\\u00E0 spedita\"}");
        // Another company's list is answered as unknown, with the list code in escaped quotes.
        QTest::newRow("another company's") << QByteArray("SL50")
                                           << QByteArray(R"({"Lista":"","Depositante":"","ListaDataCreazione":"","ColliSpa":0,)"
                                                         R"("ColliPres":0,"ClosedPallets":0,"Status":"0",)"
                                                         "\"Messaggio\":\"Lista \\\"SL50\\\" sconosciuta\"}");
    }
    void inputLista()
    {
        QFETCH(QByteArray, lista);
        QFETCH(QByteArray, answer);
        QCOMPARE(FEndpoints->post(QStringLiteral("UscitaColli/InputLista"), body("\"Lista\":\"" + lista + "\"")).body, answer);
    }

    void verCrtLista_data()
    {
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<QString>("status");
        // The three values: "1" means the customer wants carton labels, "0" means no labels, and
        // "2" means the list does not say.
        QTest::newRow("labels") << QByteArray("SL42") << "1";
        QTest::newRow("no labels") << QByteArray("SL43") << "0";
        QTest::newRow("does not say") << QByteArray("SL44") << "2";
    }
    void verCrtLista()
    {
        QFETCH(QByteArray, lista);
        QFETCH(QString, status);
        const auto answer = JsonToObject<TLabrixVerCrtListaResponse>(QString::fromLatin1(
            FEndpoints->post(QStringLiteral("Labrix/VerCrtLista"), body("\"Barcode\":\"" + lista + "\"")).body));
        QCOMPARE(answer->FStatus, status);
    }

    // Cartons go out one by one, never twice; the closing code closes the pallet of those out.
    void cartons_goOutAndClosePallets()
    {
        QCOMPARE(carton("SL42-01")->FStatus, QStringLiteral("1"));
        const auto second = carton("SL42-02");
        // After two cartons, ColliSpa counts 2 out of the 6 that ColliPres counts for the list.
        QCOMPARE(second->FColliSpa, 2);
        QCOMPARE(second->FColliPres, 6);
        // A second scan of the same carton is refused with status "0".
        const auto again = carton("SL42-01");
        QCOMPARE(again->FStatus, QStringLiteral("0"));
        QCOMPARE(again->FMessaggio, QStringLiteral("Cartone SL42-01 già uscito"));
        // A carton of list SL43 is refused when scanned against SL42.
        QCOMPARE(carton("SL43-01")->FMessaggio, QStringLiteral("Cartone SL43-01 non appartiene alla lista SL42"));

        const auto closing = carton("INCPL42");
        // The closing code answers status "2", and the closed pallet count rises from the 2 shown
        // by InputLista to 3.
        QCOMPARE(closing->FStatus, QStringLiteral("2"));
        QCOMPARE(closing->FClosedPallets, 3); // after PALL4201 and PALL4202

        const auto pending = JsonToObject<TUscitaColliInterrogaListaResponse>(QString::fromLatin1(
            FEndpoints->post(QStringLiteral("UscitaColli/InterrogaLista"), body(R"("Lista":"SL42")")).body));
        // 6 cartons less the 2 gone out leaves 4 pending, and the first of them is SL42-03 with
        // its position and pallet.
        QCOMPARE(pending->FColli.size(), 4);
        QCOMPARE(pending->FColli[0].FCartone, QStringLiteral("SL42-03"));
        QCOMPARE(pending->FColli[0].FPosiz, QStringLiteral("A01103"));
        QCOMPARE(pending->FColli[0].FPallet, QStringLiteral("PSL42"));
    }

    // The closing code closes the cartons out since the last closing; with none, there is no
    // pallet to close.
    void closingCode_data()
    {
        QTest::addColumn<QByteArrayList>("cartoni");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray vuoto =
            cartoneRifiutato("Pallet vuoto: nessun cartone della lista SL42 uscito dall'ultima chiusura");
        QTest::newRow("after two cartons")
            << QByteArrayList{"SL42-01", "SL42-02"}
            << QByteArray(R"({"Cartone":"INCPL42","Depositante":"ROSSI","CodiceBarreCartone":"","ColliSpa":2,)"
                          R"("ColliPres":6,"ClosedPallets":3,"Status":"2","Messaggio":"Pallet chiuso"})");
        QTest::newRow("nothing scanned") << QByteArrayList{} << vuoto;
        // A second closing with no carton out since the first one finds an empty pallet.
        QTest::newRow("nothing since the last closing") << QByteArrayList{"SL42-01", "INCPL42"} << vuoto;
    }
    void closingCode()
    {
        QFETCH(QByteArrayList, cartoni);
        QFETCH(QByteArray, answer);
        for (const QByteArray &cartone : cartoni)
            QVERIFY(carton(cartone)->FStatus != QStringLiteral("0"));
        QCOMPARE(cartonReply("INCPL42"), answer);
    }

    // A carton whose label the print server refused has not gone out: scanned again, it goes out.
    void cartonScannedAgain_afterItsLabel_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("answer");
        // With a target the print server accepts, the printed label counts the carton as out, so
        // scanning it again is refused.
        QTest::newRow("label printed") << target1 << cartoneRifiutato("Cartone SL42-03 gi\\u00E0 uscito");
        // The target with user 0 is refused, so SL42-03 is still not out and the scan succeeds as
        // the first carton out.
        QTest::newRow("label refused")
            << target2
            << QByteArray(R"({"Cartone":"SL42-03","Depositante":"ROSSI","CodiceBarreCartone":"SL42-03","ColliSpa":1,)"
                          R"("ColliPres":6,"ClosedPallets":2,"Status":"1","Messaggio":"Cartone SL42-03 uscito"})");
    }
    void cartonScannedAgain_afterItsLabel()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, answer);
        // Both rows first scan SL42-03 successfully; only the side effect of the label request
        // that follows is checked, not its answer.
        QCOMPARE(carton("SL42-03")->FStatus, QStringLiteral("1"));
        FEndpoints->post(QStringLiteral("Labrix/StampaCrt"), body(R"("Barcode":"SL42-03",)" + target));
        QCOMPARE(cartonReply("SL42-03"), answer);
    }

    // A label is printed only for a carton of a list that wants labels; nothing is logged otherwise.
    void stampaCrt_refusals_data()
    {
        QTest::addColumn<QByteArray>("barcode");
        QTest::addColumn<QByteArray>("messaggio"); // as the answer writes it
        // An unknown carton, the closing code and another company's carton all get the same
        // unknown message.
        QTest::newRow("unknown") << QByteArray("SL99-01")
                                 << QByteArray("Cartone \\\"SL99-01\\\" sconosciuto: nessuna etichetta stampata");
        QTest::newRow("closing code") << QByteArray("INCPL42")
                                      << QByteArray("Cartone \\\"INCPL42\\\" sconosciuto: nessuna etichetta stampata");
        QTest::newRow("another company's") << QByteArray("SL50-01")
                                           << QByteArray("Cartone \\\"SL50-01\\\" sconosciuto: nessuna etichetta stampata");
        // SL43 is the list whose customer wants no labels, as verCrtLista shows.
        QTest::newRow("list without labels") << QByteArray("SL43-01")
                                             << QByteArray("Lista SL43: il cliente non vuole etichette sui cartoni");
    }
    void stampaCrt_refusals()
    {
        QFETCH(QByteArray, barcode);
        QFETCH(QByteArray, messaggio);
        QCOMPARE(FEndpoints->post(QStringLiteral("Labrix/StampaCrt"), body(R"("Barcode":")" + barcode + R"(",)" + target1)).body,
                 R"({"Status":"0","Messaggio":")" + messaggio + R"("})");
        // No refusal may leave a row in the print log.
        SqliteStatement log(FWarehouse->db(), "SELECT COUNT(*) FROM stampe");
        QVERIFY(log.next());
        QCOMPARE(log.integer(0), 0);
    }

    // Every label asked for is in the print log, with its target; a target the print server
    // cannot use is refused and not logged.
    void stampaCrt_storesThePrintWithItsTarget()
    {
        const DemoReply printed = FEndpoints->post(
            QStringLiteral("Labrix/StampaCrt"),
            body(R"("Barcode":"SL42-01","MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":11,"Stampante2":12,)"
                 R"("UtenteId":1,"Ditta":"ALFA SRL"})"));
        QCOMPARE(printed.body, QByteArray("{\"Status\":\"1\",\"Messaggio\":\"Etichetta SL42-01 stampata su MWP-MILANO, "
                                          "stampanti 11 e 12, per l'utente 1 di ALFA SRL\"}"));
        // The reply's outcome holds the same message behind an "ok: " prefix.
        QCOMPARE(printed.outcome, QStringLiteral("ok: Etichetta SL42-01 stampata su MWP-MILANO, stampanti 11 e 12, "
                                                 "per l'utente 1 di ALFA SRL"));

        // The target with user 0 is refused with the print server's message.
        const DemoReply refused = FEndpoints->post(
            QStringLiteral("Labrix/StampaCrt"),
            body(R"("Barcode":"SL42-02","MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":21,"Stampante2":22,)"
                 R"("UtenteId":0,"Ditta":"ALFA SRL"})"));
        QCOMPARE(refused.body, QByteArray("{\"Status\":\"0\",\"Messaggio\":\"Stampa rifiutata dal server di stampa: "
                                          "Utente mancante o non valido\"}"));

        // Only the accepted label must be logged, with its target's server and first printer;
        // utente and operatore are both 1 in this request.
        SqliteStatement log(FWarehouse->db(), "SELECT richiesta, barcode, server, stampante1, utente, operatore FROM stampe");
        QVERIFY(log.next());
        QCOMPARE(log.text(0), QStringLiteral("Labrix/StampaCrt"));
        QCOMPARE(log.text(1), QStringLiteral("SL42-01"));
        QCOMPARE(log.text(2), QStringLiteral("MWP-MILANO"));
        QCOMPARE(log.integer(3), 11);
        QCOMPARE(log.integer(4), 1);
        QCOMPARE(log.integer(5), 1);
        // Exactly one row: the refused label left none.
        QVERIFY(!log.next());
    }

private:
    QByteArray cartonReply(const QByteArray &code)
    {
        // Every carton is sent against list SL42 for ROSSI, so cartons of other lists are judged
        // against SL42.
        return FEndpoints
            ->post(QStringLiteral("UscitaColli/InputCartone"),
                   body(R"("Cartone":")" + code + R"(","Lista":"SL42","ClienteDepositante":"ROSSI")"))
            .body;
    }
    std::unique_ptr<TUscitaColliCartoneResponse> carton(const QByteArray &code)
    {
        return JsonToObject<TUscitaColliCartoneResponse>(QString::fromLatin1(cartonReply(code)));
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
    std::unique_ptr<DemoEndpoints> FEndpoints;
};

QTEST_GUILESS_MAIN(TestDemoGoodsOut)
#include "tst_demogoodsout.moc"
