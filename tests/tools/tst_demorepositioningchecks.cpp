#include "DemoChecks.h"
#include "DemoEndpoints.h"
#include "DemoPositioning.h"
#include "DemoRepositioning.h"
#include "DemoWarehouse.h"
#include "Json.h"
#include "Sqlite.h"

#include <QTemporaryDir>
#include <QTest>

// The demo host's package repositioning and checks: packages move between pallets for good,
// the pallets' counts follow, and the checks read the same rows.
class TestDemoRepositioningChecks : public QObject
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
        FWarehouse.reset();
        FDir.reset();
    }

    void targetPallet_givesItsDataAndLotRequirement_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<bool>("lotto");
        QTest::newRow("plain pallet") << "P1001" << "100001" << false;
        QTest::newRow("pallet that requires lots, small letters") << "p1005" << "100005" << true;
    }
    void targetPallet_givesItsDataAndLotRequirement()
    {
        QFETCH(QString, scanned);
        QFETCH(QString, codice);
        QFETCH(bool, lotto);
        const TRiposizColliPalletResponse answer = riposizPallet(scanned);
        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        QCOMPARE(answer.FCodice, codice);
        QCOMPARE(answer.FDepositante, QStringLiteral("ROSSI"));
        QCOMPARE(answer.FLottoObbligatorio, lotto);
    }

    void otherCompanysPallet_isUnknown()
    {
        QCOMPARE(riposizPallet(QStringLiteral("P2001")).FMessaggio, QStringLiteral("Pallet sconosciuto"));
    }

    // A move changes the package's pallet and both pallets' counts, as positioning shows them,
    // and is recorded; asking again for a move already made changes nothing more.
    void packageMoved_countsFollowAndTheMoveIsRecorded()
    {
        const TRiposizColliColliResponse answer = moveOnto(QStringLiteral("P1005"), QStringLiteral("C1001-01"));
        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        QCOMPARE(answer.FMessaggio, QStringLiteral("Collo C1001-01 dal pallet P1001 al pallet P1005"));
        QCOMPARE(colliPresenti(QStringLiteral("P1001")), 11);
        QCOMPARE(colliPresenti(QStringLiteral("P1005")), 1);

        const TRiposizColliColliResponse again = moveOnto(QStringLiteral("P1005"), QStringLiteral("C1001-01"));
        QCOMPARE(again.FStatus, QStringLiteral("1"));
        QCOMPARE(colliPresenti(QStringLiteral("P1005")), 1);

        reopen();
        QCOMPARE(colliPresenti(QStringLiteral("P1005")), 1);
        SqliteStatement moves(FWarehouse->db(), "SELECT operatore, collo, da, a FROM movimenti_colli");
        QVERIFY(moves.next());
        QCOMPARE(moves.integer(0), 1);
        QCOMPARE(moves.text(1), QStringLiteral("C1001-01"));
        QCOMPARE(moves.text(2), QStringLiteral("100001"));
        QCOMPARE(moves.text(3), QStringLiteral("100005"));
        QVERIFY(!moves.next());
        // the package check reads the same row
        QCOMPARE(controlloCollo(QStringLiteral("C1001-01")).FPallet, QStringLiteral("P1005"));
    }

    void packageRefused_staysWhereItIs_data()
    {
        QTest::addColumn<QString>("pallet");
        QTest::addColumn<QString>("collo");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "P1001" << "C9999" << "Collo C9999 sconosciuto";
        QTest::newRow("another company's") << "P1001" << "C2001-01" << "Collo C2001-01 sconosciuto";
        QTest::newRow("another depositor's") << "P1001" << "C1004-01"
                                             << "Collo C1004-01 del depositante BIANCHI: il pallet P1001 è di ROSSI";
        QTest::newRow("no lot for a lot pallet") << "P1005" << "C1001-07"
                                                 << "Collo C1001-07 senza lotto: il pallet P1005 richiede il lotto";
    }
    void packageRefused_staysWhereItIs()
    {
        QFETCH(QString, pallet);
        QFETCH(QString, collo);
        QFETCH(QString, message);
        const qint64 before = colliPresenti(pallet);

        const TRiposizColliColliResponse answer = moveOnto(pallet, collo);

        QCOMPARE(answer.FStatus, QStringLiteral("0"));
        QCOMPARE(answer.FMessaggio, message);
        QCOMPARE(colliPresenti(pallet), before);
    }

    void controlloCollo_givesThePackagesData()
    {
        const TControlloColliResponse answer = controlloCollo(QStringLiteral("C1004-02"));
        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        QCOMPARE(answer.FDepositante, QStringLiteral("BIANCHI"));
        QCOMPARE(answer.FPallet, QStringLiteral("P1004"));
        QCOMPARE(answer.FNumDocIn, QStringLiteral("DDT 2025/0468"));
        QCOMPARE(answer.FDestinatario, QStringLiteral("NEG107"));
        QCOMPARE(answer.FDestinatarioRagSoc, QStringLiteral("Pelletteria Duomo S.n.c."));
        QCOMPARE(controlloCollo(QStringLiteral("C2001-01")).FMessaggio, QStringLiteral("Collo C2001-01 sconosciuto"));
    }

    // The host counts the packages of the list that are on the pallet, each once.
    void palletCheck_verdictAgainstTheHostsCount_data()
    {
        QTest::addColumn<QStringList>("colli");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        const QStringList all{"C1004-06", "C1004-05", "C1004-04", "C1004-03", "C1004-02", "C1004-01"};
        QTest::newRow("complete") << all << "1" << "Pallet P1004 verificato: 6 colli su 6";
        QTest::newRow("missing") << QStringList{"C1004-01", "C1004-02"} << "0"
                                 << "Pallet P1004: letti 2 colli su 6, ne mancano 4. Terminare il controllo?";
        QTest::newRow("foreign and repeated codes do not count")
            << QStringList{"C1001-01", "C1004-01", "C1004-01", "C1004-02", "C1004-03", "C1004-04", "C1004-05"} << "0"
            << "Pallet P1004: letti 5 colli su 6, ne mancano 1. Terminare il controllo?";
        QTest::newRow("empty list") << QStringList() << "0"
                                    << "Pallet P1004: letti 0 colli su 6, ne mancano 6. Terminare il controllo?";
    }
    void palletCheck_verdictAgainstTheHostsCount()
    {
        QFETCH(QStringList, colli);
        QFETCH(QString, status);
        QFETCH(QString, message);
        auto pallet = stamped<TControlloPalletPalletRequest>();
        pallet.FPallet = QStringLiteral("P1004");
        const TControlloPalletPalletResponse found = checks().controlloPallet(pallet);
        QCOMPARE(found.FTotaleColliPallet, 6);
        QCOMPARE(found.FPallet, QStringLiteral("100004"));

        auto fine = stamped<TControlloPalletColloFineRequest>();
        fine.FColli = colli;
        fine.FPallet = found.FPallet;
        const TResponse verdict = checks().controlloPalletColloFine(fine);

        QCOMPARE(verdict.FStatus, status);
        QCOMPARE(verdict.FMessaggio, message);
        SqliteStatement kept(FWarehouse->db(), "SELECT pallet, attesi, esito FROM controlli_pallet");
        QVERIFY(kept.next());
        QCOMPARE(kept.text(2), message);
    }

    void palletCheckPackage_mustBeOnThePallet_data()
    {
        QTest::addColumn<QString>("collo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("on the pallet") << "C1004-03" << "1" << "";
        QTest::newRow("another pallet's") << "C1001-01" << "0" << "Collo C1001-01 del pallet P1001";
        QTest::newRow("unknown") << "X" << "0" << "Collo X sconosciuto";
    }
    void palletCheckPackage_mustBeOnThePallet()
    {
        QFETCH(QString, collo);
        QFETCH(QString, status);
        QFETCH(QString, message);
        auto request = stamped<TControlloPalletColloRequest>();
        request.FCollo = collo;
        request.FPallet = QStringLiteral("100004");
        const TControlloPalletColloResponse answer = checks().controlloPalletCollo(request);
        QCOMPARE(answer.FStatus, status);
        QCOMPARE(answer.FMessaggio, message);
    }

    // Over HTTP the terminal's bodies are read and answered in its JSON.
    void endpoints_answerTheTerminalsBodies()
    {
        DemoEndpoints endpoints(*FWarehouse);
        const DemoReply reply = endpoints.post(
            QStringLiteral("RiposizColli/InputCollo"),
            R"({"SegnaDoc":"","SegnaPallet":"P1005","CodicePallet":"100005","Barcode":"C1001-02","ClienteDepositante":"ROSSI",)"
            R"("Posizione":"TERRA","NDdt":"","DataDdt":"","ProdottoCollo":"","RifDocSol":"","LottoObbligatorio":true,)"
            R"("UtenteId":1,"Ditta":"ALFA SRL"})");
        QCOMPARE(reply.status, 200);
        const auto answer = JsonToObject<TRiposizColliColliResponse>(QString::fromUtf8(reply.body));
        QVERIFY(answer);
        QCOMPARE(answer->FStatus, QStringLiteral("1"));
        for (const char *path : {"RiposizColli/InputPallet", "ControlloColli/ControlloCollo", "ControlloColli/ControlloPallet",
                                 "ControlloColli/ControlloPalletCollo", "ControlloColli/ControlloPalletColloFine"})
            QVERIFY2(endpoints.paths().contains(QLatin1String(path)), path);
    }

    // The English operator's tables hold every message of the new screens.
    void englishTexts_coverEveryMessage_data()
    {
        QTest::addColumn<int>("situazione");
        QTest::addColumn<int>("messages");
        QTest::newRow("repositioning") << 11 << 4;
        QTest::newRow("pallet check") << 16 << 4;
        QTest::newRow("package check") << 17 << 7;
    }
    void englishTexts_coverEveryMessage()
    {
        QFETCH(int, situazione);
        QFETCH(int, messages);
        TLingueRequest request;
        request.FProgetto = 532;
        request.FSituazione = situazione;
        request.FUtenteId = 2; // john
        const TLingueComponentResponse table = FWarehouse->lingue(request);
        for (int n = 1; n <= messages; ++n) {
            const QString key = QString::asprintf("#MSG%3.3d", n);
            bool found = false;
            for (const TLingueComponentInfo &entry : table.FLingue)
                found = found || (entry.FComponentName == key && entry.FCodiceLingua == 2);
            QVERIFY2(found, qPrintable(key));
        }
    }

    // A database of a host without these modules gains their columns and rows; its data stay.
    void databaseWithoutTheModules_isBroughtUpToDate()
    {
        FWarehouse.reset();
        {
            SqliteDatabase db(FDir->filePath(QStringLiteral("demo.sqlite")));
            db.exec("DROP TABLE movimenti_colli; DROP TABLE controlli_pallet; DELETE FROM colli;"
                    " DELETE FROM moduli WHERE nome IN ('riposizionamento', 'controlli');"
                    " UPDATE pallet SET colli_presenti = 99 WHERE codice = '100002';");
        }
        reopen();
        QCOMPARE(colliPresenti(QStringLiteral("P1002")), 99);
        QCOMPARE(moveOnto(QStringLiteral("P1005"), QStringLiteral("C1001-03")).FStatus, QStringLiteral("1"));
        QCOMPARE(controlloCollo(QStringLiteral("C1001-03")).FNumDocIn, QStringLiteral("DDT 2025/0412"));
    }

private:
    void reopen()
    {
        FWarehouse.reset();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
    }
    DemoRepositioning &repositioning() { return FWarehouse->module<DemoRepositioning>(); }
    DemoChecks &checks() { return FWarehouse->module<DemoChecks>(); }

    // As mario (id 1) for ALFA SRL, stamped as SendRequest stamps it.
    template <class Request>
    static Request stamped()
    {
        Request request;
        request.FUtenteId = 1;
        request.FDitta = QStringLiteral("ALFA SRL");
        return request;
    }
    TRiposizColliPalletResponse riposizPallet(const QString &scanned)
    {
        auto request = stamped<TRiposizColliPalletRequest>();
        request.FSegnaPallet = scanned;
        return repositioning().inputPallet(request);
    }
    TRiposizColliColliResponse moveOnto(const QString &pallet, const QString &collo)
    {
        const TRiposizColliPalletResponse target = riposizPallet(pallet);
        auto request = stamped<TRiposizColliColliRequest>();
        request.FSegnaPallet = target.FSegnaPallet;
        request.FCodicePallet = target.FCodice;
        request.FBarcode = collo;
        request.FClienteDepositante = target.FDepositante;
        request.FPosizione = target.FPosizione;
        request.FLottoObbligatorio = target.FLottoObbligatorio;
        return repositioning().inputCollo(request);
    }
    TControlloColliResponse controlloCollo(const QString &collo)
    {
        auto request = stamped<TControlloColliRequest>();
        request.FCollo = collo;
        return checks().controlloCollo(request);
    }
    qint64 colliPresenti(const QString &segnapallet)
    {
        auto request = stamped<TPosizPalletPalletRequest>();
        request.FSegnaPallet = segnapallet;
        return FWarehouse->module<DemoPositioning>().inputPallet(request).FColliPresenti;
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
};

QTEST_MAIN(TestDemoRepositioningChecks)
#include "tst_demorepositioningchecks.moc"
