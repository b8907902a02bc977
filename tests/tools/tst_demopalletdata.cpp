#include "DemoEndpoints.h"
#include "DemoPost.h"
#include "DemoWarehouse.h"
#include "GoodsOutMessages.h"
#include "Json.h"
#include "Sqlite.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// mario (1) on ALFA SRL, as the terminal stamps it.
const QByteArray alfa = R"("UtenteId":1,"Ditta":"ALFA SRL")";
const QByteArray target1 = R"("MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":11,"Stampante2":12,)"
                           R"("UtenteId":1,"Ditta":"ALFA SRL"})";

QByteArray body(const QByteArray &members)
{
    return QByteArray("{") + members + QByteArray(",") + alfa + QByteArray("}");
}

QByteArray loadBody(const QByteArray &barcode)
{
    return body(R"("Barcode":")" + barcode + R"(","Cartoni":[],"Id":0,"Lunghezza":0,"Larghezza":0,"Altezza":0,)"
                R"("Volume":0,"Peso":0,"FlagFilmatura":false,"NrColli":0)");
}

QByteArray storeBody(const QByteArray &barcode, int id, const QByteArray &cartoni, const QByteArray &peso = "312.5")
{
    return body(R"("Barcode":")" + barcode + R"(","Cartoni":)" + cartoni + R"(,"Id":)" + QByteArray::number(id)
                + R"(,"Lunghezza":120,"Larghezza":80,"Altezza":100,"Volume":960000,"Peso":)" + peso
                + R"(,"FlagFilmatura":true,"NrColli":2)");
}

} // namespace

// The demo host's pallet data and placeholder labels, as the terminal's requests reach them.
class TestDemoPalletData : public QObject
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

    void carica_data()
    {
        QTest::addColumn<QByteArray>("barcode");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("stored pallet") << QByteArray("PALL4201")
                                       << QByteArray(R"({"Id":1,"Linea":"SL42","Depositante":"ROSSI","SegnaPalletQRT":"QRT4201",)"
                                                     R"("Lunghezza":120,"Larghezza":80,"Altezza":150,"Volume":1440000,)"
                                                     R"("Peso":312.5,"FlagFilmatura":true,"NrColli":6,)"
                                                     R"("ColloOrdineMadre":"QRT4201","Status":"1","Messaggio":""})");
        QTest::newRow("by its QRT code") << QByteArray("qrt4201") << QByteArray();
        QTest::newRow("data to enter")
            << QByteArray("PALL4202")
            << QByteArray(R"({"Id":0,"Linea":"SL42","Depositante":"ROSSI","SegnaPalletQRT":"QRT4202","Lunghezza":0,)"
                          R"("Larghezza":0,"Altezza":0,"Volume":0,"Peso":0,"FlagFilmatura":false,"NrColli":0,)"
                          R"("ColloOrdineMadre":"","Status":"1","Messaggio":"Pallet PALL4202: dati da inserire"})");
        QTest::newRow("another company's") << QByteArray("PALL5001")
                                           << QByteArray(R"({"Id":0,"Linea":"","Depositante":"","SegnaPalletQRT":"",)"
                                                         R"("Lunghezza":0,"Larghezza":0,"Altezza":0,"Volume":0,"Peso":0,)"
                                                         R"("FlagFilmatura":false,"NrColli":0,"ColloOrdineMadre":"",)"
                                                         "\"Status\":\"0\",\"Messaggio\":\"Pallet \\\"PALL5001\\\" sconosciuto\"}");
    }
    void carica()
    {
        QFETCH(QByteArray, barcode);
        QFETCH(QByteArray, answer);
        const DemoReply reply = FEndpoints->post(QStringLiteral("DatiPallet/Carica"), loadBody(barcode));
        QCOMPARE(reply.status, 200);
        if (answer.isEmpty())
            QVERIFY(reply.body.startsWith(R"({"Id":1,)"));
        else
            QCOMPARE(reply.body, answer);
    }

    // A closed pallet, known by a carton out on it: stored once as a new pallet of its list,
    // then only updated under its Id.
    void closedPallet_storedOnceThenUpdated()
    {
        QVERIFY(carton("SL42-01")->isSuccess());
        QVERIFY(carton("SL42-02")->isSuccess());
        const auto closing = carton("INCPL42");
        QCOMPARE(closing->FStatus, QStringLiteral("2"));
        QCOMPARE(closing->FClosedPallets, 3);

        const auto loaded = load("SL42-01");
        QCOMPARE(loaded->FStatus, QStringLiteral("1"));
        QCOMPARE(loaded->FId, 0);
        QCOMPARE(loaded->FDepositante, QStringLiteral("ROSSI"));
        QCOMPARE(load("SL42-03")->FMessaggio, QStringLiteral("Cartone SL42-03 non ancora uscito: nessun pallet"));

        const auto stored = store(storeBody("SL42-01", 0, R"(["SL42-01","SL42-02"])"));
        QCOMPARE(stored->FStatus, QStringLiteral("1"));
        QVERIFY(stored->FId > 1);
        QCOMPARE(stored->FColloOrdineMadre, QStringLiteral("QRT4203")); // the list's third pallet

        // The same pallet again without its Id would be a second pallet.
        const auto twice = store(storeBody("SL42-01", 0, R"(["SL42-01","SL42-02"])"));
        QCOMPARE(twice->FStatus, QStringLiteral("0"));
        QCOMPARE(twice->FMessaggio,
                 QStringLiteral("Dati del pallet SL42-01 già memorizzati: riaprire il pallet per correggerli"));

        const auto updated = store(storeBody("SL42-01", stored->FId, R"(["SL42-01","SL42-02"])", "300"));
        QCOMPARE(updated->FStatus, QStringLiteral("1"));
        QCOMPARE(updated->FId, stored->FId);

        const auto again = load("SL42-01");
        QCOMPARE(again->FId, stored->FId);
        QCOMPARE(again->FPeso, 300.0);
        QCOMPARE(again->FVolume, 960000.0);
        QVERIFY(again->FFlagFilmatura);
        SqliteStatement rows(FWarehouse->db(), "SELECT COUNT(*) FROM dati_pallet WHERE lista = 'SL42'");
        QVERIFY(rows.next());
        QCOMPARE(rows.integer(0), 3);
        SqliteStatement cartoni(FWarehouse->db(), "SELECT cartone FROM dati_pallet_cartoni ORDER BY cartone");
        QVERIFY(cartoni.next());
        QCOMPARE(cartoni.text(0), QStringLiteral("SL42-01"));
        QVERIFY(cartoni.next());
        QCOMPARE(cartoni.text(0), QStringLiteral("SL42-02"));
        QVERIFY(!cartoni.next());
    }

    // The seeded pallets were closed on their lists: each list counts them.
    void seededPallets_areTheListsClosedPallets_data()
    {
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("pallets");
        QTest::newRow("SL42") << "ALFA SRL" << "SL42" << 2;
        QTest::newRow("SL50") << "BETA SPA" << "SL50" << 1;
    }
    void seededPallets_areTheListsClosedPallets()
    {
        QFETCH(QString, ditta);
        QFETCH(QString, lista);
        QFETCH(int, pallets);
        QCOMPARE(closedPallets(ditta, lista), pallets);
        SqliteStatement seeded(FWarehouse->db(), "SELECT COUNT(*) FROM dati_pallet WHERE ditta = ?1 AND lista = ?2", ditta,
                               lista);
        QVERIFY(seeded.next());
        QCOMPARE(seeded.integer(0), pallets);
    }

    // A database of a host that did not count the seeded pallets counts them too, after the
    // pallets closed meanwhile.
    void databaseNotCountingTheSeededPallets_countsThem()
    {
        QVERIFY(carton("SL42-01")->isSuccess());
        QCOMPARE(carton("INCPL42")->FStatus, QStringLiteral("2"));
        FEndpoints.reset();
        FWarehouse.reset();
        SqliteDatabase(FDir->filePath(QStringLiteral("demo.sqlite")))
            .exec("UPDATE moduli SET versione = 1 WHERE nome = 'datipallet';"
                  " UPDATE liste_uscita SET pallet_chiusi = 1 WHERE lista = 'SL42';"
                  " UPDATE liste_uscita SET pallet_chiusi = 0 WHERE lista = 'SL50';");
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
        FEndpoints = std::make_unique<DemoEndpoints>(*FWarehouse);
        QCOMPARE(closedPallets(QStringLiteral("ALFA SRL"), QStringLiteral("SL42")), 3);
        QCOMPARE(closedPallets(QStringLiteral("BETA SPA"), QStringLiteral("SL50")), 1);
    }

    void memorizza_refusals_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown Id") << storeBody("PALL4201", 999, "[]") << "Pallet 999 sconosciuto";
        QTest::newRow("unknown pallet") << storeBody("PALL9999", 0, "[]") << "Pallet \"PALL9999\" sconosciuto";
        QTest::newRow("negative weight") << storeBody("PALL4202", 0, "[]", "-1")
                                         << "Peso non valido: un pallet non ha misure negative";
        QTest::newRow("another company's Id") << storeBody("PALL5001", 3, "[]") << "Pallet 3 sconosciuto";
    }
    void memorizza_refusals()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, message);
        const auto answer = store(request);
        QCOMPARE(answer->FStatus, QStringLiteral("0"));
        QCOMPARE(answer->FMessaggio, message);
    }

    // A known pallet's data entered for the first time are stored in its own record.
    void knownPallet_firstStore_keepsItsRecord()
    {
        const auto stored = store(storeBody("PALL4202", 0, "[]"));
        QCOMPARE(stored->FStatus, QStringLiteral("1"));
        QCOMPARE(stored->FId, 2);
        QCOMPARE(stored->FColloOrdineMadre, QStringLiteral("QRT4202"));
        QCOMPARE(load("PALL4202")->FId, 2);
    }

    // A QRT code stands for a shipment; its label is logged in the print log like every print.
    void stampaDummyLabel_logsThePrint()
    {
        const DemoReply printed =
            FEndpoints->post(QStringLiteral("Labrix/StampaDummyLabel"), body(R"("Barcode":"QRT4201",)" + target1));
        const auto answer = JsonToObject<TLabrixStampaDummyLabelResponse>(QString::fromUtf8(printed.body));
        QCOMPARE(answer->FStatus, QStringLiteral("1"));
        QCOMPARE(answer->FInfo.FShipmentNumber, QStringLiteral("SPED-SL42-01"));
        QCOMPARE(answer->FMessaggio,
                 QStringLiteral("Etichetta QRT4201 stampata su MWP-MILANO, stampanti 11 e 12, per l'utente 1 di ALFA SRL"));

        SqliteStatement log(FWarehouse->db(), "SELECT richiesta, barcode, server, stampante1, operatore FROM stampe");
        QVERIFY(log.next());
        QCOMPARE(log.text(0), QStringLiteral("Labrix/StampaDummyLabel"));
        QCOMPARE(log.text(1), QStringLiteral("QRT4201"));
        QCOMPARE(log.text(2), QStringLiteral("MWP-MILANO"));
        QCOMPARE(log.integer(3), 11);
        QCOMPARE(log.integer(4), 1);
        QVERIFY(!log.next());
    }

    void stampaDummyLabel_refusals_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray(R"("Barcode":"",)" + target1) << "Codice QRT mancante";
        QTest::newRow("unknown") << QByteArray(R"("Barcode":"QRT9999",)" + target1) << "Codice QRT \"QRT9999\" sconosciuto";
        QTest::newRow("another company's") << QByteArray(R"("Barcode":"QRT5001",)" + target1)
                                           << "Codice QRT \"QRT5001\" sconosciuto";
        QTest::newRow("no printer user")
            << QByteArray(R"("Barcode":"QRT4201","MorvelWayPrintInfo":{"Server":"MWP-MILANO","Stampante1":21,)"
                          R"("Stampante2":22,"UtenteId":0,"Ditta":"ALFA SRL"})")
            << "Stampa rifiutata dal server di stampa: Utente mancante o non valido";
    }
    void stampaDummyLabel_refusals()
    {
        QFETCH(QByteArray, members);
        QFETCH(QString, message);
        const auto answer = JsonToObject<TLabrixStampaDummyLabelResponse>(QString::fromUtf8(
            FEndpoints->post(QStringLiteral("Labrix/StampaDummyLabel"), body(members)).body));
        QCOMPARE(answer->FStatus, QStringLiteral("0"));
        QCOMPARE(answer->FMessaggio, message);
        SqliteStatement log(FWarehouse->db(), "SELECT COUNT(*) FROM stampe");
        QVERIFY(log.next());
        QCOMPARE(log.integer(0), 0);
    }

    // A database of a host without pallet data gains them; its goods-out data stay.
    void databaseWithoutPalletData_isBroughtUpToDate()
    {
        QVERIFY(carton("SL42-01")->isSuccess());
        FEndpoints.reset();
        FWarehouse.reset();
        SqliteDatabase(FDir->filePath(QStringLiteral("demo.sqlite")))
            .exec("DROP TABLE dati_pallet_cartoni; DROP TABLE dati_pallet; DELETE FROM moduli WHERE nome = 'datipallet';");
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
        FEndpoints = std::make_unique<DemoEndpoints>(*FWarehouse);
        QCOMPARE(load("PALL4201")->FId, 1);
        QCOMPARE(carton("SL42-01")->FMessaggio, QStringLiteral("Cartone SL42-01 già uscito"));
    }

private:
    std::unique_ptr<TUscitaColliCartoneResponse> carton(const QByteArray &code)
    {
        return JsonToObject<TUscitaColliCartoneResponse>(QString::fromUtf8(
            FEndpoints
                ->post(QStringLiteral("UscitaColli/InputCartone"),
                       body(R"("Cartone":")" + code + R"(","Lista":"SL42","ClienteDepositante":"ROSSI")"))
                .body));
    }
    qint32 closedPallets(const QString &ditta, const QString &lista)
    {
        TUscitaColliListaRequest request;
        request.FUtenteId = 1;
        request.FDitta = ditta;
        request.FLista = lista;
        return PostToDemo<TUscitaColliListaResponse>(*FEndpoints, TUscitaColliListaRequest::inputLista.path(), request)
            .FClosedPallets;
    }
    std::unique_ptr<TDatiPalletResponse> load(const QByteArray &barcode)
    {
        return JsonToObject<TDatiPalletResponse>(
            QString::fromUtf8(FEndpoints->post(QStringLiteral("DatiPallet/Carica"), loadBody(barcode)).body));
    }
    std::unique_ptr<TDatiPalletResponse> store(const QByteArray &request)
    {
        return JsonToObject<TDatiPalletResponse>(
            QString::fromUtf8(FEndpoints->post(QStringLiteral("DatiPallet/Memorizza"), request).body));
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
    std::unique_ptr<DemoEndpoints> FEndpoints;
};

QTEST_GUILESS_MAIN(TestDemoPalletData)
#include "tst_demopalletdata.moc"
