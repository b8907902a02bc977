/*
 * Tests the demo host's INuovo goods in: the document step, the pallet step, the product or INuovo
 * code step and the package step. Each test runs against its own warehouse, kept in a SQLite file
 * in a fresh temporary directory. Requests go either straight to the DemoGoodsIn module or as JSON
 * through DemoEndpoints, the way the terminal posts them. The helpers follow the terminal's order:
 * every request is stamped with user and company, a pallet is opened against document number 3001,
 * and a package carries the goods-in document code that the document step answered. Data-driven
 * tests pair each input with the exact refusal message the host writes.
 */
#include "DemoEndpoints.h"
#include "DemoGoodsIn.h"
#include "DemoPost.h"
#include "DemoWarehouse.h"
#include "Json.h"
#include "Sqlite.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The demo host's new and commerce goods in: documents with their counts per document and per
// operator, INuovo codes and EANs, packages scanned or made for commerce, and every refusal.
class TestDemoGoodsInINuovo : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a new directory and so a new database, so no test sees packages or
        // pallets left by another.
        FDir = std::make_unique<QTemporaryDir>();
        reopen();
    }
    void cleanup()
    {
        // Resets run in the reverse order of construction: first the endpoints built on the
        // warehouse, then the warehouse holding the database file, and last the directory that
        // holds that file.
        FEndpoints.reset();
        FWarehouse.reset();
        FDir.reset();
    }

    // Checks that the four INuovo paths are registered, then posts a raw JSON body to the document
    // step as the terminal would.
    void endpoints_areServed()
    {
        DemoEndpoints endpoints(*FWarehouse);
        const QStringList paths = endpoints.paths();
        for (const char *path : {"InColli/INuovo/InputDoc", "InColli/INuovo/InputPallet", "InColli/INuovo/InputProdCollo",
                                 "InColli/INuovo/InputCollo"})
            QVERIFY2(paths.contains(QLatin1String(path)), path);
        const DemoReply reply = endpoints.post(u"/InColli/INuovo/InputDoc"_s, R"({"SegnaDoc":"ddt3001","UtenteId":1,"Ditta":"ALFA SRL"})");
        const auto answer = JsonToObject<TInColliINuovoDocEntrataResponse>(QString::fromUtf8(reply.body));
        QVERIFY(answer && answer->isSuccess());
        // The lowercase ddt3001 that was sent comes back uppercased.
        QCOMPARE(answer->FSegnaDoc, u"DDT3001"_s);
        QCOMPARE(answer->FCodice, u"DE-3001"_s);
        QCOMPARE(answer->FNumeroPezzi, 3);
    }

    void inputDoc_refusals_data()
    {
        QTest::addColumn<QString>("segnaDoc");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("unknown") << u"X"_s << u"Documento X sconosciuto"_s;
        // A document with suspended goods is refused here and sent back to the classic goods in.
        QTest::newRow("suspended goods") << u"DDT1002"_s << u"Documento DDT1002 con merce sospesa: usare l'ingresso classico"_s;
    }
    void inputDoc_refusals()
    {
        QFETCH(QString, segnaDoc);
        QFETCH(QString, messaggio);
        TInColliInputDocRequest request(segnaDoc);
        stamp(request);
        const auto answer = goodsIn().inputDocINuovo(request);
        QVERIFY(!answer.isSuccess());
        QCOMPARE(answer.FMessaggio, messaggio);
    }

    // New flow to completion: three packages of DDT3001, counted per document and per operator.
    void newFlow_countsThePackagesToCompletion()
    {
        const QString pallet = palletCode(u"PN3001"_s, u"ROSSI"_s);
        // Each accepted package raises the document's count by one, so the loop expects 1, 2 and
        // 3, and the barcode sent comes back unchanged.
        for (int n = 1; n <= 3; ++n) {
            const auto answer = collo(u"DDT3001"_s, pallet, u"MAGLIA001"_s, u"PKG-%1"_s.arg(n));
            QVERIFY2(answer.isSuccess(), qPrintable(answer.FMessaggio));
            QCOMPARE(answer.FContaColli, n);
            QCOMPARE(answer.FCodiceABarre, u"PKG-%1"_s.arg(n));
        }
        // The fourth package is refused because the 3 packages announced for DDT3001 are already
        // in.
        QCOMPARE(collo(u"DDT3001"_s, pallet, u"MAGLIA001"_s, u"PKG-4"_s).FMessaggio,
                 u"Documento DDT3001 completo: i 3 colli attesi sono già entrati"_s);
        TInColliInputDocRequest request(u"DDT3001"_s);
        stamp(request);
        // The document step answers both the total for the document and the count for the stamping
        // operator, here user 1, who sent all three.
        const auto doc = goodsIn().inputDocINuovo(request);
        QCOMPARE(doc.FContaColli, 3);
        QCOMPARE(doc.FContaColliSessione, 3);
        stamp(request, 2); // john took none of them
        // The session count is per operator, so user 2 on the same document gets 0.
        QCOMPARE(goodsIn().inputDocINuovo(request).FContaColliSessione, 0);
    }

    void inputProdCollo_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("depositante");
        QTest::addColumn<QString>("modalita");
        QTest::addColumn<QString>("messaggio"); // empty: accepted
        QTest::addColumn<QString>("prodotto");
        QTest::addColumn<QString>("ean");
        // The lookup ignores case: in-maglia is found as IN-MAGLIA, which gives product MAGLIA001
        // and its EAN.
        QTest::newRow("INuovo code") << u"in-maglia"_s << u"ROSSI"_s << QString() << QString() << u"MAGLIA001"_s << u"8001234000011"_s;
        // A product with no EAN is accepted and answers an empty FBarcodeEAN.
        QTest::newRow("without EAN") << u"IN-PANTAL"_s << u"ROSSI"_s << QString() << QString() << u"PANTAL002"_s << QString();
        // In Commerce mode an EAN can be read in place of the INuovo code; here it finds BIANCHI's
        // SCARPA003.
        QTest::newRow("EAN in its place") << u"8001234000035"_s << u"BIANCHI"_s << u"Commerce"_s << QString() << u"SCARPA003"_s
                                          << u"8001234000035"_s;
        QTest::newRow("unknown") << u"NOPE"_s << u"ROSSI"_s << QString() << u"Codice INuovo NOPE sconosciuto"_s << QString() << QString();
        QTest::newRow("another depositor's") << u"IN-SCARPA"_s << u"ROSSI"_s << QString()
                                             << u"Codice INuovo IN-SCARPA del depositante BIANCHI, non di ROSSI"_s << QString() << QString();
        // MAGLIA001 is a known code of the right depositor, yet Commerce mode refuses it because
        // it is not sold online.
        QTest::newRow("not sold online") << u"IN-MAGLIA"_s << u"ROSSI"_s << u"Commerce"_s
                                         << u"Prodotto MAGLIA001 non venduto online: usare l'ingresso INuovo"_s << QString() << QString();
        // For VERDI, IN-GIACCA answers as if it did not exist, not with a depositor message.
        QTest::newRow("another company's") << u"IN-GIACCA"_s << u"VERDI"_s << QString() << u"Codice INuovo IN-GIACCA sconosciuto"_s
                                           << QString() << QString();
    }
    void inputProdCollo()
    {
        QFETCH(QString, code);
        QFETCH(QString, depositante);
        QFETCH(QString, modalita);
        QFETCH(QString, messaggio);
        QFETCH(QString, prodotto);
        QFETCH(QString, ean);
        // The pallet is opened for the same depositor as the request, so only the code and the
        // mode decide the outcome.
        const auto answer = prodCollo(palletCode(u"PN3100"_s, depositante), depositante, code, modalita);
        // An empty expected message means the code must be accepted; otherwise the exact message
        // is compared.
        QCOMPARE(answer.isSuccess(), messaggio.isEmpty());
        if (!messaggio.isEmpty()) {
            QCOMPARE(answer.FMessaggio, messaggio);
            return;
        }
        QCOMPARE(answer.FCodice, prodotto);
        QCOMPARE(answer.FBarcodeEAN, ean);
        // Every accepted answer in these rows carries an order code.
        QVERIFY(!answer.FOrdineCodice.isEmpty());
    }

    // Commerce packages come without a barcode and get one each.
    void commerce_makesTheBarcodes()
    {
        const QString pallet = palletCode(u"PN3002"_s, u"BIANCHI"_s);
        // In Commerce mode the package is sent with no barcode, and the host makes one.
        const auto first = collo(u"DDT3002"_s, pallet, u"SCARPA003"_s, QString(), u"Commerce"_s);
        const auto second = collo(u"DDT3002"_s, pallet, u"SCARPA003"_s, QString(), u"Commerce"_s);
        // The host's barcodes are CM followed by an eight-digit counter, so the first is
        // CM00000001 and the second is CM00000002.
        QCOMPARE(first.FCodiceABarre, u"CM00000001"_s);
        QCOMPARE(second.FCodiceABarre, u"CM00000002"_s);
        QCOMPARE(second.FContaColli, 2);
        // A third package is refused because DDT3002 announces 2.
        QCOMPARE(collo(u"DDT3002"_s, pallet, u"SCARPA003"_s, QString(), u"Commerce"_s).FMessaggio,
                 u"Documento DDT3002 completo: i 2 colli attesi sono già entrati"_s);
    }

    void inputCollo_refusals_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("entrata"); // the goods-in document code sent; "=": the document's own
        QTest::addColumn<QString>("prodotto");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("messaggio");
        // An empty barcode is refused when the mode is not Commerce.
        QTest::newRow("no barcode outside commerce") << u"DDT3001"_s << u"="_s << u"MAGLIA001"_s << QString() << u"Collo senza codice"_s;
        QTest::newRow("no product") << u"DDT3001"_s << u"="_s << QString() << u"P1"_s << u"Prodotto mancante: leggere prima il codice INuovo"_s;
        // The package DUP is already in from the setup step, so sending it again is refused and
        // names the pallet it went on.
        QTest::newRow("already in") << u"DDT3001"_s << u"="_s << u"MAGLIA001"_s << u"DUP"_s << u"Collo DUP già entrato (pallet PN3001)"_s;
        // The pallet PN3001 was opened for ROSSI, so a package of BIANCHI's document on it is
        // refused.
        QTest::newRow("another depositor's pallet") << u"DDT3004"_s << u"="_s << u"SCARPA003"_s << u"P2"_s
                                           << u"Pallet PN3001 del depositante ROSSI, non di BIANCHI"_s;
        QTest::newRow("nothing expected") << u"DDT1003"_s << u"="_s << u"MAGLIA001"_s << u"P3"_s << u"Documento DDT1003 senza colli da far entrare"_s;
        QTest::newRow("another depositor's product") << u"DDT3001"_s << u"="_s << u"SCARPA003"_s << u"P4"_s
                                                     << u"Prodotto SCARPA003 del depositante BIANCHI, non di ROSSI"_s;
        QTest::newRow("unknown product") << u"DDT3001"_s << u"="_s << u"XYZ"_s << u"P5"_s
                                         << u"Prodotto XYZ sconosciuto: leggere di nuovo il codice INuovo"_s;
        // A null QString still fills the optional in collo, so an empty goods-in code is sent
        // rather than the document's own.
        QTest::newRow("no goods-in document code") << u"DDT3001"_s << QString() << u"MAGLIA001"_s << u"P6"_s
                                                   << u"Documento di entrata mancante: leggere prima il documento"_s;
        QTest::newRow("unknown goods-in document code") << u"DDT3001"_s << u"DE-9999"_s << u"MAGLIA001"_s << u"P7"_s
                                                        << u"Documento di entrata DE-9999 sconosciuto: leggere di nuovo il documento"_s;
        // DE-3003 is a real goods-in code, but it belongs to DDT3003, so it is refused on DDT3001.
        QTest::newRow("another document's code") << u"DDT3001"_s << u"DE-3003"_s << u"MAGLIA001"_s << u"P8"_s
                                                 << u"Documento di entrata DE-3003 del documento DDT3003, non di DDT3001"_s;
    }
    void inputCollo_refusals()
    {
        QFETCH(QString, doc);
        QFETCH(QString, entrata);
        QFETCH(QString, prodotto);
        QFETCH(QString, barcode);
        QFETCH(QString, messaggio);
        const QString pallet = palletCode(u"PN3001"_s, u"ROSSI"_s);
        // Every row starts with the pallet open and DUP already in; the "already in" row depends
        // on this step.
        QVERIFY(collo(u"DDT3001"_s, pallet, u"MAGLIA001"_s, u"DUP"_s).isSuccess());
        // The "=" marker is swapped for the code the document step gives the terminal.
        const auto answer = collo(doc, pallet, prodotto, barcode, {}, entrata == u"=" ? codiceEntrata(doc) : entrata);
        // A refusal sent through the endpoints carries status "0".
        QCOMPARE(answer.FStatus, u"0"_s);
        QCOMPARE(answer.FMessaggio, messaggio);
    }

    // The pallet step comes after a document of the company: its number must be one.
    void inputPallet_refusals_data()
    {
        QTest::addColumn<QString>("numeroDoc");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("no document number") << QString() << u"Numero documento mancante: leggere prima il documento"_s;
        QTest::newRow("unknown document number") << u"9999"_s << u"Documento numero 9999 sconosciuto: leggere di nuovo il documento"_s;
        // Document number 2001 exists, but not for ALFA SRL, the company stamped on the request,
        // so it answers the unknown message.
        QTest::newRow("another company's document") << u"2001"_s << u"Documento numero 2001 sconosciuto: leggere di nuovo il documento"_s;
    }
    void inputPallet_refusals()
    {
        QFETCH(QString, numeroDoc);
        QFETCH(QString, messaggio);
        TInColliInputPalletRequest request(u"P1001"_s);
        request.FClienteDepositante = u"ROSSI"_s;
        request.FNumeroDoc = numeroDoc;
        stamp(request);
        // The request goes through the endpoints, so the JSON round trip is covered as well as the
        // module.
        const auto answer = PostToDemo<TInColliINuovoPalletResponse>(*FEndpoints, u"InColli/INuovo/InputPallet"_s, request);
        QCOMPARE(answer.FStatus, u"0"_s);
        QCOMPARE(answer.FMessaggio, messaggio);
    }

    // A document whose count was not announced takes packages without ever being complete.
    void countNotAnnounced_takesPackagesWithoutEnd()
    {
        TInColliInputDocRequest request(u"DDT1006"_s);
        stamp(request);
        const auto doc = goodsIn().inputDocINuovo(request);
        // DDT1006 announces 0 pieces, which means no count to stop at, so packages 1, 2 and 3 are
        // all accepted.
        QCOMPARE(doc.FNumeroPezzi, 0);
        const QString pallet = palletCode(u"PN3006"_s, u"ROSSI"_s);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(collo(u"DDT1006"_s, pallet, u"MAGLIA001"_s, u"NA-%1"_s.arg(n)).FContaColli, n);
    }

    void beyondTheExpected_isAllowedWhereTheDocumentSaysSo()
    {
        const QString pallet = palletCode(u"PN3003"_s, u"ROSSI"_s);
        QVERIFY(collo(u"DDT3003"_s, pallet, u"MAGLIA001"_s, u"B1"_s).isSuccess());
        // The second package of DDT3003 is accepted and counted as 2 rather than refused as
        // complete.
        const auto second = collo(u"DDT3003"_s, pallet, u"MAGLIA001"_s, u"B2"_s);
        QVERIFY(second.isSuccess());
        QCOMPARE(second.FContaColli, 2);
    }

    // A database made by the host before the new flows is brought up to date.
    void olderDatabase_isMigrated()
    {
        // The warehouse is closed first, so a separate connection can rewrite the same file before
        // it is reopened.
        FWarehouse.reset();
        // Brings the file back to the state of an older host: the module version is set to 1, the
        // INuovo code table and the operator column are removed, and the DDT3 documents are
        // deleted.
        SqliteDatabase(FDir->filePath(u"demo.sqlite"_s))
            .exec("UPDATE moduli SET versione = 1 WHERE nome = 'ingressocolli'; DROP TABLE codici_inuovo;"
                  " ALTER TABLE colli DROP COLUMN operatore; DELETE FROM documenti_ingresso WHERE segnadoc LIKE 'DDT3%';");
        // Reopening runs the host's upgrade; the code lookup and the package that follow only
        // succeed if the table, the column and DDT3001 are back.
        reopen();
        const QString pallet = palletCode(u"PN3001"_s, u"ROSSI"_s);
        QCOMPARE(prodCollo(pallet, u"ROSSI"_s, u"IN-MAGLIA"_s, QString()).FCodice, u"MAGLIA001"_s);
        QVERIFY(collo(u"DDT3001"_s, pallet, u"MAGLIA001"_s, u"M1"_s).isSuccess());
    }

private:
    void reopen()
    {
        // The endpoints are built on the warehouse, so they are dropped before it is replaced.
        FEndpoints.reset();
        FWarehouse.reset();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(u"demo.sqlite"_s));
        FEndpoints = std::make_unique<DemoEndpoints>(*FWarehouse);
    }
    DemoGoodsIn &goodsIn() { return FWarehouse->module<DemoGoodsIn>(); }
    template <class Request>
    static void stamp(Request &request, qint32 utente = 1)
    {
        request.FUtenteId = utente;
        request.FDitta = u"ALFA SRL"_s;
    }
    // Opens a pallet for the given depositor against document number 3001, as the pallet step
    // requires, and returns the pallet code the host assigns.
    QString palletCode(const QString &segna, const QString &depositante)
    {
        TInColliInputPalletRequest request(segna);
        request.FClienteDepositante = depositante;
        request.FNumeroDoc = u"3001"_s;
        stamp(request);
        return goodsIn().inputPalletINuovo(request).FCodice;
    }
    // Calls the module directly with the pallet, depositor, scanned code and mode, the way the
    // product or INuovo code step receives them.
    TInColliINuovoProdColResponse prodCollo(const QString &pallet, const QString &depositante, const QString &code,
                                            const QString &modalita)
    {
        TInColliInputProdColRequest request;
        request.FProdottoCollo = code;
        request.FCodicePallet = pallet;
        request.FClienteDepositante = depositante;
        request.FModalita = modalita;
        stamp(request);
        return goodsIn().inputProdColloINuovo(request);
    }
    // The goods-in document code of the document, as the terminal keeps it from the document step.
    QString codiceEntrata(const QString &doc)
    {
        TInColliInputDocRequest request(doc);
        stamp(request);
        return goodsIn().inputDocINuovo(request).FCodice;
    }
    // A package as the terminal sends it, over the endpoints; the goods-in document code is the
    // document's own unless given.
    TInColliINuovoColliResponse collo(const QString &doc, const QString &pallet, const QString &prodotto,
                                      const QString &barcode, const QString &modalita = {},
                                      const std::optional<QString> &entrata = std::nullopt)
    {
        TInColliInputColliRequest request;
        request.FSegnaDoc = doc;
        // The argument of value_or is evaluated before the call, so codiceEntrata(doc) runs a
        // document step on every package, even when entrata is given.
        request.FDocEntrataCodice = entrata.value_or(codiceEntrata(doc));
        request.FPallet = pallet;
        request.FProdottoColloCodice = prodotto;
        request.FBarcode = barcode;
        request.FModalita = modalita;
        stamp(request);
        // PostToDemo sends the request as JSON to the path and reads the answer back into the
        // response type.
        return PostToDemo<TInColliINuovoColliResponse>(*FEndpoints, u"InColli/INuovo/InputCollo"_s, request);
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
    std::unique_ptr<DemoEndpoints> FEndpoints;
};

QTEST_MAIN(TestDemoGoodsInINuovo)
#include "tst_demogoodsininuovo.moc"
