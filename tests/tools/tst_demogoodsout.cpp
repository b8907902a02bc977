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

QByteArray body(const QByteArray &members)
{
    return QByteArray("{") + members + QByteArray(",") + alfa + QByteArray("}");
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
        QTest::newRow("1") << 1
                           << QByteArray(R"({"MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":11,"Stampante2":12,)"
                                         R"("UtenteId":1,"Ditta":"ALFA SRL"},"Status":"1","Messaggio":""})");
        QTest::newRow("2, for no user")
            << 2 << QByteArray(R"({"MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":21,"Stampante2":22,)"
                               R"("UtenteId":0,"Ditta":"ALFA SRL"},"Status":"1","Messaggio":""})");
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
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, answer);
    }

    void inputLista_data()
    {
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("open list") << QByteArray("SL42")
                                   << QByteArray(R"({"Lista":"SL42","Depositante":"ROSSI","ListaDataCreazione":"03\/11\/2025",)"
                                                 R"("ColliSpa":0,"ColliPres":6,"ClosedPallets":0,"Status":"1","Messaggio":""})");
        QTest::newRow("shipped") << QByteArray("SL40")
                                 << QByteArray(R"({"Lista":"","Depositante":"","ListaDataCreazione":"","ColliSpa":0,)"
                                               "\"ColliPres\":0,\"ClosedPallets\":0,\"Status\":\"0\",\"Messaggio\":\"Lista SL40 gi\\u00E0 spedita\"}");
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
        QCOMPARE(second->FColliSpa, 2);
        QCOMPARE(second->FColliPres, 6);
        const auto again = carton("SL42-01");
        QCOMPARE(again->FStatus, QStringLiteral("0"));
        QCOMPARE(again->FMessaggio, QStringLiteral("Cartone SL42-01 già uscito"));
        QCOMPARE(carton("SL43-01")->FMessaggio, QStringLiteral("Cartone SL43-01 non appartiene alla lista SL42"));

        const auto closing = carton("INCPL42");
        QCOMPARE(closing->FStatus, QStringLiteral("2"));
        QCOMPARE(closing->FClosedPallets, 1);

        const auto pending = JsonToObject<TUscitaColliInterrogaListaResponse>(QString::fromLatin1(
            FEndpoints->post(QStringLiteral("UscitaColli/InterrogaLista"), body(R"("Lista":"SL42")")).body));
        QCOMPARE(pending->FColli.size(), 4);
        QCOMPARE(pending->FColli[0].FCartone, QStringLiteral("SL42-03"));
        QCOMPARE(pending->FColli[0].FPosiz, QStringLiteral("A01103"));
        QCOMPARE(pending->FColli[0].FPallet, QStringLiteral("PSL42"));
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
        QCOMPARE(printed.outcome, QStringLiteral("ok: Etichetta SL42-01 stampata su MWP-MILANO, stampanti 11 e 12, "
                                                 "per l'utente 1 di ALFA SRL"));

        const DemoReply refused = FEndpoints->post(
            QStringLiteral("Labrix/StampaCrt"),
            body(R"("Barcode":"SL42-02","MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":21,"Stampante2":22,)"
                 R"("UtenteId":0,"Ditta":"ALFA SRL"})"));
        QCOMPARE(refused.body, QByteArray("{\"Status\":\"0\",\"Messaggio\":\"Stampa rifiutata dal server di stampa: "
                                          "Utente mancante o non valido\"}"));

        SqliteStatement log(FWarehouse->db(), "SELECT richiesta, barcode, server, stampante1, utente, operatore FROM stampe");
        QVERIFY(log.next());
        QCOMPARE(log.text(0), QStringLiteral("Labrix/StampaCrt"));
        QCOMPARE(log.text(1), QStringLiteral("SL42-01"));
        QCOMPARE(log.text(2), QStringLiteral("MWP-MILANO"));
        QCOMPARE(log.integer(3), 11);
        QCOMPARE(log.integer(4), 1);
        QCOMPARE(log.integer(5), 1);
        QVERIFY(!log.next());
    }

private:
    std::unique_ptr<TUscitaColliCartoneResponse> carton(const QByteArray &code)
    {
        return JsonToObject<TUscitaColliCartoneResponse>(QString::fromLatin1(
            FEndpoints
                ->post(QStringLiteral("UscitaColli/InputCartone"),
                       body(R"("Cartone":")" + code + R"(","Lista":"SL42","ClienteDepositante":"ROSSI")"))
                .body));
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
    std::unique_ptr<DemoEndpoints> FEndpoints;
};

QTEST_GUILESS_MAIN(TestDemoGoodsOut)
#include "tst_demogoodsout.moc"
