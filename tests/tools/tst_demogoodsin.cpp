/*
 * Tests the demo host's goods in. Some requests go through DemoEndpoints with PostToDemo, so the
 * stamp checks made before any handler and the refusal texts apply; others go straight to the
 * DemoGoodsIn module. Each test has its own temporary folder with a DemoWarehouse on demo.sqlite
 * in it. reopen destroys and rebuilds the warehouse on the same file to show what lasts, and
 * reopenAfter first edits the file with SQL into an older shape that the warehouse must bring up
 * to date when it opens.
 */
#include "ChecksMessages.h"
#include "DemoEndpoints.h"
#include "DemoGoodsIn.h"
#include "DemoPositioning.h"
#include "DemoPost.h"
#include "DemoWarehouse.h"
#include "Json.h"
#include "Sqlite.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The demo host's classic goods in as the terminal meets it: documents, pallets found or made,
// product-packages, packages counted against the document, and every refusal in Italian.
class TestDemoGoodsIn : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        reopen();
    }
    // The warehouse goes first, since its database file is in the folder.
    void cleanup()
    {
        FWarehouse.reset();
        FDir.reset();
    }

    void endpoints_areServedForBothFlavours()
    {
        DemoEndpoints endpoints(*FWarehouse);
        const QStringList paths = endpoints.paths();
        // InputProdCollo is listed for flavour M only. The paths are listed without a leading
        // slash, though the post below sends one.
        for (const char *path : {"InColli/ClassP/InputDoc", "InColli/ClassM/InputDoc", "InColli/ClassP/InputPallet",
                                 "InColli/ClassM/InputPallet", "InColli/ClassM/InputProdCollo",
                                 "InColli/ClassP/InputCollo", "InColli/ClassM/InputCollo"})
            QVERIFY2(paths.contains(QLatin1String(path)), path);

        const DemoReply reply = endpoints.post(u"/InColli/ClassP/InputDoc"_s, R"({"SegnaDoc":"DDT1001","UtenteId":1,"Ditta":"ALFA SRL"})");
        QCOMPARE(reply.status, 200);
        const auto answer = JsonToObject<TInColliInputDocResponse>(QString::fromUtf8(reply.body));
        QVERIFY(answer && answer->isSuccess());
        // DDT1001 announces 4 packages, and operator 1 is logged as mario.
        QCOMPARE(answer->FNumeroPezzi, 4);
        QCOMPARE(reply.user, u"mario"_s);
    }

    void inputDoc_data()
    {
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<QString>("segnaDoc");
        QTest::addColumn<QString>("messaggio"); // empty: accepted
        QTest::addColumn<int>("pezzi");
        QTest::addColumn<int>("sospeso");
        QTest::newRow("normal") << u"ALFA SRL"_s << u"DDT1001"_s << QString() << 4 << 0;
        // " ddt1001 " finds DDT1001, so the code is trimmed and read in capitals.
        QTest::newRow("small letters, spaces") << u"ALFA SRL"_s << u" ddt1001 "_s << QString() << 4 << 0;
        QTest::newRow("suspended goods") << u"ALFA SRL"_s << u"DDT1002"_s << QString() << 3 << 1;
        QTest::newRow("no packages") << u"ALFA SRL"_s << u"DDT1003"_s << QString() << 0 << 0;
        QTest::newRow("1,234 packages") << u"ALFA SRL"_s << u"DDT1005"_s << QString() << 1234 << 0;
        QTest::newRow("count not announced") << u"ALFA SRL"_s << u"DDT1006"_s << QString() << 0 << 0;
        // Another company's document is refused in the same words as an unknown one.
        QTest::newRow("another company's") << u"ALFA SRL"_s << u"DDT2001"_s << u"Documento DDT2001 sconosciuto"_s << 0 << 0;
        QTest::newRow("unknown") << u"ALFA SRL"_s << u"X"_s << u"Documento X sconosciuto"_s << 0 << 0;
        // A company the operator may not use is refused by the check the endpoints make on the
        // stamp.
        QTest::newRow("company not allowed") << u"NESSUNA"_s << u"DDT1001"_s << u"Ditta NESSUNA non abilitata per l'operatore"_s << 0 << 0;
    }
    void inputDoc()
    {
        QFETCH(QString, ditta);
        QFETCH(QString, segnaDoc);
        QFETCH(QString, messaggio);
        QFETCH(int, pezzi);
        QFETCH(int, sospeso);
        TInColliInputDocRequest request(segnaDoc);
        stamp(request, ditta);
        DemoEndpoints endpoints(*FWarehouse);

        const auto answer = PostToDemo<TInColliInputDocResponse>(endpoints, u"InColli/ClassP/InputDoc"_s, request);

        // Accepted exactly when the row expects no message; for a refusal, only its message is
        // compared.
        QCOMPARE(answer.isSuccess(), messaggio.isEmpty());
        if (!messaggio.isEmpty()) {
            QCOMPARE(answer.FMessaggio, messaggio);
            return;
        }
        QCOMPARE(answer.FNumeroPezzi, pezzi);
        QCOMPARE(answer.FSospeso, sospeso);
        // For an accepted document, only that these are filled is checked, not their values.
        QVERIFY(!answer.FCodiceDepositante.isEmpty());
        QVERIFY(!answer.FDataDoc.isEmpty());
        QVERIFY(!answer.FRifDocSol.isEmpty());
    }

    void inputPallet_data()
    {
        QTest::addColumn<QString>("segna");
        QTest::addColumn<QString>("depositante");
        QTest::addColumn<QString>("messaggio"); // accepted: the host's message; refused: starts with "!"
        QTest::newRow("existing") << u"P1001"_s << u"ROSSI"_s << u"Pallet P1001 in BAIA01, 12 colli presenti"_s;
        // "pn0001" is answered as PN0001, and only codes starting with PN are made new; P2001,
        // another company's, reads as unknown.
        QTest::newRow("new") << u"pn0001"_s << u"ROSSI"_s << u"Pallet PN0001 nuovo, creato ora per ROSSI"_s;
        QTest::newRow("another depositor's") << u"P1003"_s << u"ROSSI"_s << u"!Pallet P1003 del depositante BIANCHI, non di ROSSI"_s;
        QTest::newRow("another company's") << u"P2001"_s << u"ROSSI"_s << u"!Pallet P2001 sconosciuto (i pallet nuovi iniziano con PN)"_s;
        // With no depositor, the pallet is refused whatever its code.
        QTest::newRow("no document yet") << u"P1001"_s << QString() << u"!Depositante mancante: leggere prima il documento"_s;
        QTest::newRow("empty") << QString() << u"ROSSI"_s << u"!Pallet senza codice"_s;
    }
    void inputPallet()
    {
        QFETCH(QString, segna);
        QFETCH(QString, depositante);
        QFETCH(QString, messaggio);

        const TInColliInputPalletResponse answer = pallet(segna, depositante);

        // A leading ! marks a refusal and is dropped before the message is compared.
        const bool refused = messaggio.startsWith(u'!');
        QCOMPARE(answer.isSuccess(), !refused);
        QCOMPARE(answer.FMessaggio, refused ? messaggio.mid(1) : messaggio);
    }

    // A new pallet is made once, and pallet positioning can then put it away.
    void newPallet_isMadeOnceAndCanBePutAway()
    {
        const TInColliInputPalletResponse first = pallet(u"PN0007"_s, u"ROSSI"_s);
        QVERIFY(first.isSuccess());
        // The first call makes the pallet, so it was not there and has no place yet; the second
        // finds it under the same code.
        QVERIFY(!first.FPalletPresente);
        QVERIFY(first.FPosizione.isEmpty());
        const TInColliInputPalletResponse again = pallet(u"PN0007"_s, u"ROSSI"_s);
        QVERIFY(again.FPalletPresente);
        QCOMPARE(again.FPallet, first.FPallet);

        TPosizPalletPalletRequest positioning;
        positioning.FSegnaPallet = u"PN0007"_s;
        stamp(positioning, u"ALFA SRL"_s);
        // Positioning, another module on the same database, finds the new pallet by its label,
        // with the depositor given at goods in.
        const TPosizPalletPalletResponse found = FWarehouse->module<DemoPositioning>().inputPallet(positioning);
        QVERIFY(found.isSuccess());
        QCOMPARE(found.FCodice, first.FPallet);
        QCOMPARE(found.FDepositante, u"ROSSI"_s);
    }

    void inputProdCollo_data()
    {
        QTest::addColumn<QString>("prodotto");
        QTest::addColumn<QString>("depositante");
        QTest::addColumn<QString>("segnaPallet");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("depositor's") << u"MAGLIA001"_s << u"ROSSI"_s << u"P1001"_s << true << u"Prodotto collo MAGLIA001: Maglia girocollo blu"_s;
        QTest::newRow("another depositor's") << u"SCARPA003"_s << u"ROSSI"_s << u"P1001"_s << false
                                             << u"Prodotto collo SCARPA003 del depositante BIANCHI, non di ROSSI"_s;
        QTest::newRow("unknown") << u"XYZ"_s << u"ROSSI"_s << u"P1001"_s << false << u"Prodotto collo XYZ sconosciuto"_s;
        // A known product-package is still refused on a pallet label nobody has.
        QTest::newRow("unknown pallet") << u"MAGLIA001"_s << u"ROSSI"_s << u"P9999"_s << false << u"Pallet P9999 sconosciuto"_s;
    }
    void inputProdCollo()
    {
        QFETCH(QString, prodotto);
        QFETCH(QString, depositante);
        QFETCH(QString, segnaPallet);
        QFETCH(bool, accepted);
        QFETCH(QString, messaggio);
        TInColliInputProdColRequest request;
        request.FProdottoCollo = prodotto;
        request.FClienteDepositante = depositante;
        request.FSegnaPallet = segnaPallet;
        stamp(request, u"ALFA SRL"_s);

        // Straight to the module, past the endpoints.
        const TInColliInputProdColResponse answer = goodsIn().inputProdCollo(request);

        QCOMPARE(answer.isSuccess(), accepted);
        QCOMPARE(answer.FMessaggio, messaggio);
    }

    // The host counts each document's packages; a document is full at its expected count
    // unless it allows more.
    void inputCollo_countsAgainstTheDocument_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("segnaPallet");
        QTest::addColumn<int>("packages");      // sent, C0001 up
        QTest::addColumn<QList<int>>("counts"); // ColliScansionati of each answer, 0: refused
        // The expected count and tipo are compared only on accepted answers.
        QTest::addColumn<int>("attesi");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("lastMessage");
        // DDT1001 takes its 4 expected packages and refuses the fifth as complete.
        QTest::newRow("normal, one too many") << u"DDT1001"_s << u"P1001"_s << 5 << QList<int>{1, 2, 3, 4, 0} << 4 << u"0"_s
                                              << u"Documento DDT1001 completo: i 4 colli attesi sono già entrati"_s;
        // Check off shows as tipo "1"; the other accepted rows report "0".
        QTest::newRow("check off") << u"DDT1002"_s << u"P1003"_s << 1 << QList<int>{1} << 3 << u"1"_s
                                   << u"Collo C0001 entrato sul pallet P1003"_s;
        QTest::newRow("no packages expected") << u"DDT1003"_s << u"P1001"_s << 1 << QList<int>{0} << 0 << QString()
                                              << u"Documento DDT1003 senza colli da far entrare"_s;
        // DDT1004 expects 2 but takes a third, as a document that allows more.
        QTest::newRow("beyond the expected") << u"DDT1004"_s << u"P1001"_s << 3 << QList<int>{1, 2, 3} << 2 << u"0"_s
                                             << u"Collo C0003 entrato sul pallet P1001"_s;
        // The first package brings the count to 1234, so 1233 are in already; the next is refused
        // as complete.
        QTest::newRow("the last of 1,234") << u"DDT1005"_s << u"P1003"_s << 2 << QList<int>{1234, 0} << 1234 << u"0"_s
                                           << u"Documento DDT1005 completo: i 1234 colli attesi sono già entrati"_s;
        QTest::newRow("pallet of another depositor") << u"DDT1001"_s << u"P1003"_s << 1 << QList<int>{0} << 0 << QString()
                                                     << u"Pallet P1003 del depositante BIANCHI, non di ROSSI"_s;
        // With no count announced, the expected number is 0, and nothing is refused for being one
        // too many.
        QTest::newRow("count not announced, any number") << u"DDT1006"_s << u"P1001"_s << 3 << QList<int>{1, 2, 3} << 0
                                                         << u"0"_s << u"Collo C0003 entrato sul pallet P1001"_s;
    }
    void inputCollo_countsAgainstTheDocument()
    {
        QFETCH(QString, doc);
        QFETCH(QString, segnaPallet);
        QFETCH(int, packages);
        QFETCH(QList<int>, counts);
        QFETCH(int, attesi);
        QFETCH(QString, tipo);
        QFETCH(QString, lastMessage);
        // Packages are sent with the pallet's internal code, looked up from its label.
        const QString codice = palletCode(segnaPallet);

        TInColliInputColliResponse answer;
        for (int i = 0; i < packages; ++i) {
            // Package codes are padded to four digits: i = 0 gives C0001, and i = 4 gives C0005.
            answer = collo(doc, codice, u"C%1"_s.arg(i + 1, 4, 10, QLatin1Char('0')));
            // counts has one entry per package in every row, so counts[i] stays in range.
            QCOMPARE(answer.isSuccess(), counts[i] != 0);
            if (answer.isSuccess()) {
                QCOMPARE(answer.FColliScansionati, counts[i]);
                QCOMPARE(answer.FColliAttesi, attesi);
                QCOMPARE(answer.FTipoNumIngClassSuP, tipo);
            }
        }
        // The message of the last answer, accepted or not; every row sends at least one package.
        QCOMPARE(answer.FMessaggio, lastMessage);
    }

    // Flavour M: the product part of the label (characters 4 to 12) must be the product-package
    // chosen, unless the document has the check off; flavour P names none.
    void inputCollo_flavourM_packageOfTheProductPackage_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("segnaPallet");
        QTest::addColumn<QString>("prodottoCollo");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("messaggio");
        // In 001PANTAL002-044-0001, characters 4 to 12, counted from 1, are PANTAL002, which is
        // not MAGLIA001, so the status is "0".
        QTest::newRow("another product") << u"DDT1001"_s << u"P1001"_s << u"MAGLIA001"_s << u"001PANTAL002-044-0001"_s << u"0"_s
                                         << u"Collo 001PANTAL002-044-0001 del prodotto PANTAL002, non del prodotto collo MAGLIA001"_s;
        QTest::newRow("its product") << u"DDT1001"_s << u"P1001"_s << u"MAGLIA001"_s << u"001MAGLIA001-044-0001"_s << u"1"_s
                                     << u"Collo 001MAGLIA001-044-0001 entrato sul pallet P1001"_s;
        // The product-package is matched without regard to case.
        QTest::newRow("typed in small letters") << u"DDT1001"_s << u"P1001"_s << u"maglia001"_s << u"001MAGLIA001-044-0002"_s
                                                << u"1"_s << u"Collo 001MAGLIA001-044-0002 entrato sul pallet P1001"_s;
        QTest::newRow("check off") << u"DDT1002"_s << u"P1003"_s << u"SCARPA003"_s << u"001PANTAL002-044-0003"_s << u"1"_s
                                   << u"Collo 001PANTAL002-044-0003 entrato sul pallet P1003"_s;
        // With no product-package named, as flavour P sends, any product is taken.
        QTest::newRow("flavour P") << u"DDT1001"_s << u"P1001"_s << QString() << u"001PANTAL002-044-0004"_s << u"1"_s
                                   << u"Collo 001PANTAL002-044-0004 entrato sul pallet P1001"_s;
    }
    void inputCollo_flavourM_packageOfTheProductPackage()
    {
        QFETCH(QString, doc);
        QFETCH(QString, segnaPallet);
        QFETCH(QString, prodottoCollo);
        QFETCH(QString, barcode);
        QFETCH(QString, status);
        QFETCH(QString, messaggio);
        TInColliInputColliRequest request;
        request.FSegnaDoc = doc;
        request.FPallet = palletCode(segnaPallet);
        request.FProdottoCollo = prodottoCollo;
        request.FBarcode = barcode;
        stamp(request, u"ALFA SRL"_s);
        DemoEndpoints endpoints(*FWarehouse);

        const auto answer = PostToDemo<TInColliInputColliResponse>(endpoints, u"InColli/ClassM/InputCollo"_s, request);

        // The status is compared as text: "1" for accepted and "0" for refused.
        QCOMPARE(answer.FStatus, status);
        QCOMPARE(answer.FMessaggio, messaggio);
    }

    // The package check reads the date and number of the document a package came with.
    void bookedPackage_keepsItsDocumentsDateAndNumber()
    {
        QVERIFY(collo(u"DDT1004"_s, palletCode(u"P1001"_s), u"COLMAGLIA001-S42-0009"_s).isSuccess());

        // The check answers with the booked package's document date and number, here those of
        // DDT1004.
        const TControlloColliResponse answer = controlloCollo(u"COLMAGLIA001-S42-0009"_s);

        QVERIFY(answer.isSuccess());
        QCOMPARE(answer.FDataDocIn, u"15/03/2025"_s);
        QCOMPARE(answer.FNumDocIn, u"1004"_s);
    }

    // A package is taken in once, and lands on its pallet for the other workflows.
    void inputCollo_bookedOnceAndOnThePallet()
    {
        const QString codice = palletCode(u"P1001"_s);
        const TInColliInputColliResponse first = collo(u"DDT1001"_s, codice, u"COLMAGLIA001-S42-0001"_s);
        QVERIFY(first.isSuccess());
        // The answer carries the product-package and size, here MAGLIA001 and S42, both seen in
        // the barcode.
        QCOMPARE(first.FProdCollo, u"MAGLIA001"_s);
        QCOMPARE(first.FTaglia, u"S42"_s);

        // Booking the same barcode again, even for another document, is refused with the pallet it
        // is on.
        const TInColliInputColliResponse again = collo(u"DDT1004"_s, codice, u"COLMAGLIA001-S42-0001"_s);
        QVERIFY(!again.isSuccess());
        QCOMPARE(again.FMessaggio, u"Collo COLMAGLIA001-S42-0001 già entrato (pallet P1001)"_s);
        // A blank barcode and a pallet code that does not exist are refused too.
        QVERIFY(!collo(u"DDT1001"_s, codice, u" "_s).isSuccess());
        QVERIFY(!collo(u"DDT1001"_s, u"999999"_s, u"C9"_s).isSuccess());

        TPosizPalletPalletRequest positioning;
        positioning.FSegnaPallet = u"P1001"_s;
        stamp(positioning, u"ALFA SRL"_s);
        // P1001 held 12 packages before, and the one just booked makes 13.
        QCOMPARE(FWarehouse->module<DemoPositioning>().inputPallet(positioning).FColliPresenti, 13);
        reopen();
        // After reopening, DDT1001 counts on from its first package, so C2 is its second.
        QCOMPARE(collo(u"DDT1001"_s, codice, u"C2"_s).FColliScansionati, 2);
    }

    // A database made before goods in existed keeps its data and gains the goods-in tables.
    void databaseWithoutGoodsIn_isBroughtUpToDate()
    {
        QVERIFY(collo(u"DDT1001"_s, palletCode(u"P1001"_s), u"C1"_s).isSuccess());
        // Removes the module's record, the goods-in tables and the colli.documento column, which a
        // database older than goods in lacks, while keeping the package booked above.
        reopenAfter("DELETE FROM moduli WHERE nome = 'ingressocolli'; DROP TABLE documenti_ingresso;"
                    " DROP TABLE prodotti_collo; ALTER TABLE colli DROP COLUMN documento;");

        TInColliInputDocRequest request(u"DDT1005"_s);
        stamp(request, u"ALFA SRL"_s);
        // DDT1005 is found again, so the rebuilt tables hold the demo documents.
        QVERIFY(goodsIn().inputDoc(request).isSuccess());
        // the package taken in before is still there, now without its document
        QCOMPARE(collo(u"DDT1004"_s, palletCode(u"P1001"_s), u"C1"_s).FMessaggio, u"Collo C1 già entrato (pallet P1001)"_s);
        // a database that lost only the module's record is completed, not refused
        reopenAfter("DELETE FROM moduli WHERE nome = 'ingressocolli';");
        QVERIFY(goodsIn().inputDoc(request).isSuccess());
    }

    // A database made before bookings kept their document's date and number gains them, for the
    // packages booked before too, and the document whose count was not announced.
    void databaseWithoutDocumentDates_isBroughtUpToDate()
    {
        QVERIFY(collo(u"DDT1001"_s, palletCode(u"P1001"_s), u"C1"_s).isSuccess());
        // Marks the module as version 2, drops DDT1006, and blanks C1's document date and number,
        // as an older host left them.
        reopenAfter("UPDATE moduli SET versione = 2 WHERE nome = 'ingressocolli'; DELETE FROM documenti_ingresso"
                    " WHERE segnadoc = 'DDT1006'; UPDATE colli SET data_doc_in = '', num_doc_in = '' WHERE codice = 'C1';");

        const TControlloColliResponse answer = controlloCollo(u"C1"_s);
        // C1 gets back the date and number of DDT1001, the document it came with.
        QCOMPARE(answer.FDataDocIn, u"12/03/2025"_s);
        QCOMPARE(answer.FNumDocIn, u"1001"_s);
        // DDT1006 is back, so C2 can be booked on it.
        QVERIFY(collo(u"DDT1006"_s, palletCode(u"P1001"_s), u"C2"_s).isSuccess());
    }

private:
    void reopen()
    {
        // The old warehouse is destroyed first, so its database is closed before the new one opens
        // the same file.
        FWarehouse.reset();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(u"demo.sqlite"_s));
    }
    // Reopens the database after sql has made it what an older host left.
    void reopenAfter(const char *sql)
    {
        FWarehouse.reset();
        // The raw connection is a temporary, closed at the end of this statement, before reopen
        // opens the file again.
        SqliteDatabase(FDir->filePath(u"demo.sqlite"_s)).exec(sql);
        reopen();
    }
    DemoGoodsIn &goodsIn() { return FWarehouse->module<DemoGoodsIn>(); }

    // Stamped as mario, whose id is 1.
    template <class Request>
    static void stamp(Request &request, const QString &ditta)
    {
        request.FUtenteId = 1;
        request.FDitta = ditta;
    }
    TInColliInputPalletResponse pallet(const QString &segna, const QString &depositante)
    {
        TInColliInputPalletRequest request(segna);
        request.FClienteDepositante = depositante;
        stamp(request, u"ALFA SRL"_s);
        return goodsIn().inputPallet(request);
    }
    TControlloColliResponse controlloCollo(const QString &codice)
    {
        TControlloColliRequest request;
        request.FCollo = codice;
        stamp(request, u"ALFA SRL"_s);
        // Posted through the endpoints, so the answer is read as the terminal reads it.
        DemoEndpoints endpoints(*FWarehouse);
        return PostToDemo<TControlloColliResponse>(endpoints, u"ControlloColli/ControlloCollo"_s, request);
    }
    QString palletCode(const QString &segna)
    {
        // The label is bound as ?1, not pasted into the SQL.
        SqliteStatement code(FWarehouse->db(), "SELECT codice FROM pallet WHERE segnapallet = ?1", segna);
        // Empty when no pallet has that label.
        return code.next() ? code.text(0) : QString();
    }
    // Books a package without naming a product-package, straight on the module.
    TInColliInputColliResponse collo(const QString &doc, const QString &palletCodice, const QString &barcode)
    {
        TInColliInputColliRequest request;
        request.FSegnaDoc = doc;
        request.FPallet = palletCodice;
        request.FBarcode = barcode;
        stamp(request, u"ALFA SRL"_s);
        return goodsIn().inputCollo(request);
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
};

QTEST_MAIN(TestDemoGoodsIn)
#include "tst_demogoodsin.moc"
