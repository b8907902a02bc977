/*
 * Tests the demo host's packing module on a fresh SQLite warehouse for each test. Most calls go
 * straight to the module through `packing()`; refusals and repeated confirmations go through the
 * JSON endpoints, so the exact wire bytes are checked. Requests come from `stamped`, which sets
 * the user and company the host checks, and from `lav1002`, a fixed full confirmation of one pick
 * list. Confirmations are checked against the requested quantities, stored once with their rows,
 * and repeats are told apart by comparing the request. An old database is reopened to confirm that
 * the upgrade adds the slow pick list.
 */
#include "DemoPacking.h"
#include "DemoPost.h"
#include "DemoWarehouse.h"
#include "Json.h"
#include "Sqlite.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

// The demo host's packing: pick lists with their proposed cartons, carton types, and
// confirmations checked against the request and kept.
class TestDemoPacking : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
    }
    void cleanup()
    {
        FWarehouse.reset();
        FDir.reset();
    }

    void pickList_givesItsProposedCartonsInOrder()
    {
        // The barcode is trimmed and upper-cased: " lav-1001 " answers as LAV-1001.
        const auto answer = scanPkList(QStringLiteral(" lav-1001 "));
        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        // The whole DTO is compared as JSON, which fixes carton order, carton type and the
        // quantity of each product.
        QCOMPARE(ObjectToJsonString(answer.FPicking),
                 QStringLiteral(R"({"Barcode":"LAV-1001","Cartoni":[{"Tipo":{"Barcode":"CT-S","Modello":"Scatola piccola 30x20x15"},)"
                                R"("Dettagli":[{"Prodotto":{"Codice":"ART-100","EAN":"8001000000017"},"Quantita":2},)"
                                R"({"Prodotto":{"Codice":"ART-200","EAN":"8002000000014"},"Quantita":1}]},)"
                                R"({"Tipo":{"Barcode":"CT-S","Modello":"Scatola piccola 30x20x15"},)"
                                R"("Dettagli":[{"Prodotto":{"Codice":"ART-100","EAN":"8001000000017"},"Quantita":1}]}]})"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<QString>("pickList");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "ALFA SRL" << "LAV-9" << "Lavorazione LAV-9 sconosciuta";
        QTest::newRow("another company's") << "ALFA SRL" << "LAV-2001" << "Lavorazione LAV-2001 sconosciuta";
        // The company is checked against the operator before the pick list is looked up.
        QTest::newRow("company not allowed") << "DELTA" << "LAV-1001" << "Ditta DELTA non abilitata per l'operatore";
    }
    void refusals()
    {
        QFETCH(QString, ditta);
        QFETCH(QString, pickList);
        QFETCH(QString, message);
        auto request = stamped<TLabrixECommerceScanPkListRequest>();
        request.FDitta = ditta;
        request.FBarcode = pickList;
        // Goes through the JSON endpoint route instead of the module, so routing and serialization
        // are covered too.
        DemoEndpoints endpoints(*FWarehouse);
        const auto answer = PostToDemo<TLabrixECommerceScanPkListResponse>(
            endpoints, QStringLiteral("Labrix/E-Commerce/ScanPkList"), request);
        QCOMPARE(answer.FStatus, QStringLiteral("0"));
        QCOMPARE(answer.FMessaggio, message);
    }

    void cartonType_knownAndUnknown()
    {
        auto request = stamped<TLabrixECommerceScanTipoCartoneRequest>();
        // Carton type lookup is case-insensitive: ct-m finds the medium box.
        request.FBarcode = QStringLiteral("ct-m");
        auto answer = packing().scanTipoCartone(request);
        QCOMPARE(answer.FTipoCartone.FModello, QStringLiteral("Scatola media 40x30x25"));
        request.FBarcode = QStringLiteral("CT-X");
        answer = packing().scanTipoCartone(request);
        QCOMPARE(answer.FMessaggio, QStringLiteral("Tipo cartone CT-X sconosciuto"));
    }

    // A confirmation must pack exactly what was requested; it is kept, and only once.
    void confirmation_checkedKeptAndOnlyOnce()
    {
        auto request = stamped<TLabrixECommerceConfermaRequest>();
        request.FPicking.FBarcode = QStringLiteral("LAV-1001");
        TCartoneDTO &cartone = request.FPicking.FCartoni.emplace_back();
        cartone.FTipo = TTipoCartoneDTO{QStringLiteral("CT-M"), QStringLiteral("Scatola media 40x30x25")};
        cartone.FDettagli.append({TProdottoDTO{QStringLiteral("ART-100"), QStringLiteral("8001000000017")}, 2});
        cartone.FDettagli.append({TProdottoDTO{QStringLiteral("ART-200"), QStringLiteral("8002000000014")}, 1});
        // Packing 2 of the 3 ART-100 units is refused, and the message names the article with
        // packed and requested amounts.
        QCOMPARE(packing().conferma(request).FMessaggio, QStringLiteral("Articolo ART-100: imballate 2 unità su 3"));
        cartone.FDettagli[0].FQuantita = 3;
        const auto answer = packing().conferma(request);
        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        QCOMPARE(answer.FMessaggio, QStringLiteral("Lavorazione LAV-1001 confermata"));
        // One row per carton detail, joined to its confirmation and read in insert order.
        SqliteStatement rows(FWarehouse->db(),
                             "SELECT c.operatore, c.lavorazione, r.cartone, r.tipo, r.codice, r.quantita FROM"
                             " ecommerce_conferme c JOIN ecommerce_conferme_righe r ON r.conferma = c.id ORDER BY r.rowid");
        QVERIFY(rows.next());
        QCOMPARE(rows.integer(0), 1);
        QCOMPARE(rows.text(1), QStringLiteral("LAV-1001"));
        QCOMPARE(rows.text(3), QStringLiteral("CT-M"));
        QCOMPARE(rows.text(4), QStringLiteral("ART-100"));
        // The stored quantity is the corrected 3; exactly two rows, one per article, follow.
        QCOMPARE(rows.integer(5), 3);
        QVERIFY(rows.next());
        QVERIFY(!rows.next());
        // Packed otherwise: not a repeat of the confirmation, which is kept once.
        cartone.FTipo = TTipoCartoneDTO{QStringLiteral("CT-S"), QStringLiteral("Scatola piccola 30x20x15")};
        // A different carton type makes a new request, not a repeat, so it is refused as already
        // confirmed.
        QCOMPARE(packing().conferma(request).FMessaggio, QStringLiteral("Lavorazione LAV-1001 già confermata"));
        // Once confirmed, the pick list cannot be scanned again either.
        QCOMPARE(scanPkList(QStringLiteral("LAV-1001")).FMessaggio, QStringLiteral("Lavorazione LAV-1001 già confermata"));
    }

    // A terminal that lost the answer sends its confirmation again: the same request gets the
    // answer it lost, another confirmation of the pick list is refused, and it is kept once.
    void confirmationSentAgain_data()
    {
        QTest::addColumn<int>("operatore");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("the same request") << 1 << "CT-M" << QByteArray(R"({"Status":"1","Messaggio":"Lavorazione LAV-1002 confermata"})");
        const QByteArray refused = "{\"Status\":\"0\",\"Messaggio\":\"Lavorazione LAV-1002 gi\\u00E0 confermata\"}";
        QTest::newRow("another carton") << 1 << "CT-S" << refused;
        // john, who reads the host's refusals in English
        QTest::newRow("another operator") << 2 << "CT-M"
                                          << QByteArray(R"({"Status":"0","Messaggio":"Pick list LAV-1002 already confirmed"})");
    }
    void confirmationSentAgain()
    {
        QFETCH(int, operatore);
        QFETCH(QString, tipo);
        QFETCH(QByteArray, answer);
        DemoEndpoints endpoints(*FWarehouse);
        const QString path = TLabrixECommerceConfermaRequest::endpoint.path();
        // The first confirmation always succeeds; the second post varies the carton type or the
        // operator.
        QCOMPARE(endpoints.post(path, ObjectToJsonString(lav1002("CT-M")).toUtf8()).body,
                 QByteArray(R"({"Status":"1","Messaggio":"Lavorazione LAV-1002 confermata"})"));

        auto again = lav1002(tipo);
        again.FUtenteId = operatore;
        QCOMPARE(endpoints.post(path, ObjectToJsonString(again).toUtf8()).body, answer);
        SqliteStatement kept(FWarehouse->db(), "SELECT COUNT(*) FROM ecommerce_conferme");
        QVERIFY(kept.next());
        // Whatever the repeat gets back, only one confirmation is stored.
        QCOMPARE(kept.integer(0), 1);
    }

    // LAV-1004 answers after a wait (shortened here), so the terminal's busy overlay shows; the
    // answer is the usual one.
    void slowPickList_answersAfterItsWait()
    {
        // Lowers the stored wait for LAV-1004 to 50 ms so the test stays fast and still measures
        // it.
        SqliteStatement(FWarehouse->db(), "UPDATE ecommerce_lavorazioni SET attesa_ms = 50 WHERE barcode = 'LAV-1004'").run();
        QElapsedTimer timer;
        timer.start();
        const auto answer = scanPkList(QStringLiteral("LAV-1004"));
        // The module sleeps for the stored wait before it answers.
        QVERIFY(timer.elapsed() >= 50);
        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        QCOMPARE(ObjectToJsonString(answer.FPicking),
                 QStringLiteral(R"({"Barcode":"LAV-1004","Cartoni":[{"Tipo":{"Barcode":"CT-M","Modello":"Scatola media 40x30x25"},)"
                                R"("Dettagli":[{"Prodotto":{"Codice":"ART-200","EAN":"8002000000014"},"Quantita":2}]}]})"));
    }

    // A database of a host without repeats and slow pick lists gains them; its confirmations stay.
    void databaseOfAnOlderHost_isBroughtUpToDate()
    {
        QCOMPARE(packing().conferma(lav1002(QStringLiteral("CT-M"))).FStatus, QStringLiteral("1"));
        FWarehouse.reset();
        // Mimics an older host: module version 2, no stored request column, no LAV-1004 and no
        // wait column.
        SqliteDatabase(FDir->filePath(QStringLiteral("demo.sqlite")))
            .exec("UPDATE moduli SET versione = 2 WHERE nome = 'ecommerce';"
                  " ALTER TABLE ecommerce_conferme DROP COLUMN richiesta;"
                  " DELETE FROM ecommerce_righe WHERE lavorazione = 'LAV-1004';"
                  " DELETE FROM ecommerce_lavorazioni WHERE barcode = 'LAV-1004';"
                  " ALTER TABLE ecommerce_lavorazioni DROP COLUMN attesa_ms;");
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
        // Kept before requests were: a repeat of it cannot be told from another confirmation.
        QCOMPARE(packing().conferma(lav1002(QStringLiteral("CT-M"))).FMessaggio,
                 QStringLiteral("Lavorazione LAV-1002 già confermata"));
        SqliteStatement wait(FWarehouse->db(), "SELECT attesa_ms FROM ecommerce_lavorazioni WHERE barcode = 'LAV-1004'");
        QVERIFY(wait.next());
        // The upgrade restores LAV-1004 with its default 2000 ms wait.
        QCOMPARE(wait.integer(0), 2000);
    }

    void confirmationOfAnArticleNotRequested_isRefused()
    {
        auto request = stamped<TLabrixECommerceConfermaRequest>();
        request.FPicking.FBarcode = QStringLiteral("LAV-1002");
        TCartoneDTO &cartone = request.FPicking.FCartoni.emplace_back();
        cartone.FTipo = TTipoCartoneDTO{QStringLiteral("CT-S"), QString()};
        cartone.FDettagli.append({TProdottoDTO{QStringLiteral("ART-100"), QStringLiteral("8001000000017")}, 1});
        // An article that the pick list never asked for is refused by name, whatever its quantity.
        QCOMPARE(packing().conferma(request).FMessaggio,
                 QStringLiteral("Articolo ART-100 non richiesto dalla lavorazione LAV-1002"));
    }

private:
    // The warehouse owns its modules; this returns its packing module.
    DemoPacking &packing() { return FWarehouse->module<DemoPacking>(); }
    // As mario (id 1) for ALFA SRL, stamped as SendRequest stamps it.
    template <class Request>
    static Request stamped()
    {
        Request request;
        // The host checks these fields: the user against the company, and the company against the
        // pick list.
        request.FUtenteId = 1;
        request.FDitta = QStringLiteral("ALFA SRL");
        return request;
    }
    // LAV-1002 packed whole in one carton of that type.
    static TLabrixECommerceConfermaRequest lav1002(const QString &tipo)
    {
        auto request = stamped<TLabrixECommerceConfermaRequest>();
        request.FPicking.FBarcode = QStringLiteral("LAV-1002");
        TCartoneDTO &cartone = request.FPicking.FCartoni.emplace_back();
        cartone.FTipo = TTipoCartoneDTO{tipo, QString()};
        // One carton with ART-300 x1 and ART-400 x2; the type varies, so the same helper can build
        // both repeats and different packings.
        cartone.FDettagli.append({TProdottoDTO{QStringLiteral("ART-300"), QStringLiteral("ART-400")}, 1});
        cartone.FDettagli.append({TProdottoDTO{QStringLiteral("ART-400"), QStringLiteral("8004000000018")}, 2});
        return request;
    }
    TLabrixECommerceScanPkListResponse scanPkList(const QString &barcode)
    {
        auto request = stamped<TLabrixECommerceScanPkListRequest>();
        request.FBarcode = barcode;
        // Calls the module directly, bypassing JSON, for tests that only need the parsed answer.
        return packing().scanPkList(request);
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDemoPacking)
#include "tst_demopacking.moc"
