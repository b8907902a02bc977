/*
 * Exercises a demo warehouse kept in a SQLite file, checking login, company lists and choice,
 * translation tables, button rules, pallet lookup and pallet moves. Each test run gets a new
 * temporary directory from init and a warehouse opened on demo.sqlite in it through reopen.
 * Calling reopen again after a change shows whether the change reached the file. Helpers build
 * requests the way the terminal would: session logs in with the operator's name as password,
 * stamped fills the operator id and company, and pallet and posizRequest turn an InputPallet
 * answer into a position request. Some tests edit the file directly between closing and reopening,
 * to check how opening upgrades an older database or rejects a foreign file.
 */
#include "DemoPositioning.h"
#include "DemoPost.h"
#include "DemoSeed.h"
#include "DemoWarehouse.h"
#include "Localisation.h"
#include "Sqlite.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The demo warehouse answers as the warehouse host would: who may log in and work for which
// company, which texts and rules an operator gets, which pallets and positions exist, and a
// move that stays made.
class TestDemoWarehouse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and before each data row, so every row starts
    // from a new empty directory. Opening there must produce the operators and pallets the rows
    // rely on.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        reopen();
    }
    void cleanup()
    {
        // The warehouse is released before the directory, so it no longer holds its file when
        // QTemporaryDir deletes the directory.
        FWarehouse.reset();
        FDir.reset();
    }

    // User names match whatever their case ("MARIO" is accepted), while passwords must match
    // exactly ("MARIO" is refused). Refused rows expect an empty company.
    void login_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("ditta");

        QTest::newRow("mario") << "mario" << "mario" << true << "ALFA SRL";
        QTest::newRow("john") << "john" << "john" << true << "ALFA SRL";
        QTest::newRow("user name in capitals") << "MARIO" << "mario" << true << "ALFA SRL";
        QTest::newRow("wrong password") << "mario" << "john" << false << "";
        QTest::newRow("password in capitals") << "mario" << "MARIO" << false << "";
        QTest::newRow("empty password") << "mario" << "" << false << "";
        QTest::newRow("unknown user") << "luigi" << "luigi" << false << "";
    }
    void login()
    {
        QFETCH(QString, utente);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(QString, ditta);

        // The request is brace-initialised from the user name and password in that order.
        const TLoginResponse answer = FWarehouse->login({utente, password});

        // Status is text, "1" or "0", and FUserId is nonzero exactly when the login is accepted.
        QCOMPARE(answer.FStatus, accepted ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(answer.FDitta, ditta);
        QCOMPARE(answer.FUserId != 0, accepted);
        if (!accepted)
            QCOMPARE(answer.FMessaggio, QStringLiteral("Utente o password errati"));
    }

    // QCOMPARE on a QStringList checks order as well as content, so each operator's companies must
    // come back in exactly this order.
    void companyList_isTheOperatorsOwn_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QStringList>("ditte");
        QTest::newRow("mario") << "mario" << QStringList{"ALFA SRL", "BETA SPA", "GAMMA LOGISTICA"};
        QTest::newRow("john") << "john" << QStringList{"ALFA SRL", "BETA SPA"};
    }
    void companyList_isTheOperatorsOwn()
    {
        QFETCH(QString, utente);
        QFETCH(QStringList, ditte);

        // session performs a real login, so the request carries a genuine session record.
        const TElencoDitteResponse answer = FWarehouse->ditte(session(utente));

        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        QCOMPARE(answer.FDitte, ditte);
    }

    // The list request carries the whole session record: a record that is not a real login gets nothing.
    void companyList_refusedForAForgedSession_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "mario" << "john";
        QTest::newRow("another user's name") << "john" << "mario";
    }
    void companyList_refusedForAForgedSession()
    {
        QFETCH(QString, utente);
        QFETCH(QString, password);
        // Starts from mario's real session, so the user id and company are genuine and only the
        // name and password are altered. In the "another user's name" row the id is mario's, the
        // name is john and the password is mario's, so a valid id or a valid password alone must
        // not be enough.
        TSessione forged = session(QStringLiteral("mario"));
        forged.FUtente = utente;
        forged.FPassword = password;

        const TElencoDitteResponse answer = FWarehouse->ditte(forged);

        QCOMPARE(answer.FStatus, QStringLiteral("0"));
        QVERIFY(answer.FDitte.isEmpty());
    }

    void settaDitta_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QString>("ditta");
        // An empty refusal means the change must be accepted; otherwise it holds the exact refusal
        // text.
        QTest::addColumn<QString>("refusal"); // empty: accepted

        QTest::newRow("allowed") << "john" << "BETA SPA" << "";
        QTest::newRow("not allowed") << "john" << "GAMMA LOGISTICA"
                                     << "Ditta GAMMA LOGISTICA non abilitata per l'operatore";
        QTest::newRow("unknown company") << "mario" << "ZETA" << "Ditta ZETA non abilitata per l'operatore";
        // Company names must match exactly, unlike user names at login: "beta spa" is refused
        // although BETA SPA exists.
        QTest::newRow("case differs") << "mario" << "beta spa" << "Ditta beta spa non abilitata per l'operatore";
    }
    void settaDitta()
    {
        QFETCH(QString, utente);
        QFETCH(QString, ditta);
        QFETCH(QString, refusal);
        // The session is taken before the change, so s.FDitta keeps the company the operator had
        // before settaDitta.
        const TSessione s = session(utente);

        // settaDitta receives only the operator id and the company name, with no password.
        const TResponse answer = FWarehouse->settaDitta({s.FUserId, ditta});

        QCOMPARE(answer.isSuccess(), refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(answer.FMessaggio, refusal);
        // After reopening, a fresh login must report the stored company. For example, john
        // choosing BETA SPA later logs in with BETA SPA, while a refused row keeps the earlier
        // company. This proves the choice was written to the file.
        reopen();
        QCOMPARE(session(utente).FDitta, refusal.isEmpty() ? ditta : s.FDitta);
    }

    void settaDitta_unknownOperator_isRefused()
    {
        // 99 is an id no operator in these rows has; stamped uses the same value for an unknown
        // operator.
        const TResponse answer = FWarehouse->settaDitta({99, QStringLiteral("ALFA SRL")});
        QCOMPARE(answer.FStatus, QStringLiteral("0"));
        QCOMPARE(answer.FMessaggio, QStringLiteral("Operatore sconosciuto"));
    }

    void lingue_givesTheOperatorsLanguages_data()
    {
        QTest::addColumn<QString>("utente");
        // situazione selects the screen the table is for; lingua1 and lingua2 are the two language
        // codes the answer must report.
        QTest::addColumn<int>("situazione");
        QTest::addColumn<int>("lingua1");
        QTest::addColumn<int>("lingua2");
        QTest::addColumn<QString>("key");     // an entry the table must hold in language 2
        // For john, language 2 comes first with language 1 second; mario gets 1 for both.
        QTest::addColumn<QString>("english"); // its text; empty: the table is empty

        QTest::newRow("john, positioning, frame control")
            << "john" << 15 << 2 << 1 << "PosizPalletPalletForm.LabelTitolo" << "Scan a pallet";
        QTest::newRow("john, positioning, message") << "john" << 15 << 2 << 1 << "#MSG002" << "Owner";
        QTest::newRow("john, main menu") << "john" << 1 << 2 << 1 << "Button4PosizPallet" << "4 - PUT AWAY PALLET";
        QTest::newRow("mario keeps Italian") << "mario" << 15 << 1 << 1 << "#MSG001" << "Change pallet?";
        // Situation 2 has no stored texts for john, so this row expects an empty table.
        QTest::newRow("no texts for the settings") << "john" << 2 << 2 << 1 << "" << "";
    }
    void lingue_givesTheOperatorsLanguages()
    {
        QFETCH(QString, utente);
        QFETCH(int, situazione);
        QFETCH(int, lingua1);
        QFETCH(int, lingua2);
        QFETCH(QString, key);
        QFETCH(QString, english);

        // The lingue helper asks for project 532 with the operator's id from a real login.
        const TLingueComponentResponse table = lingue(utente, situazione);

        QCOMPARE(table.FLingua1, lingua1);
        QCOMPARE(table.FLingua2, lingua2);
        // An empty expected text means the whole table must be empty, not just that the key is
        // missing.
        QCOMPARE(table.FLingue.isEmpty(), english.isEmpty());
        if (!english.isEmpty())
            QCOMPARE(textOf(table, key, 2), english);
        // Only English is stored: an Italian operator's lookups find nothing and the defaults stay.
        for (const TLingueComponentInfo &entry : table.FLingue)
            QCOMPARE(entry.FCodiceLingua, 2);
    }

    // Captions whose text built into the terminal is English read as the terminal looks them up:
    // in Italian for mario, still in English for john.
    void lingue_captionsBuiltInEnglish_inTheOperatorsLanguage_data()
    {
        // Each row names an operator, a screen, a component key and the caption LookupTranslation
        // must yield.
        QTest::addColumn<QString>("utente");
        QTest::addColumn<int>("situazione");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("testo");
        QTest::newRow("mario, goods-out menu") << "mario" << 5 << "ButtonSceltaDummyLabelPallet" << "4 - Etichette segnaposto pallet";
        QTest::newRow("mario, closed pallets") << "mario" << 6 << "#MSG007" << "Pallet chiusi: %s";
        QTest::newRow("mario, print settings") << "mario" << 14 << "LabelOpzConfHeader" << "Configurazione di stampa da";
        QTest::newRow("mario, placeholder labels") << "mario" << 18 << "LabelUltima" << "Rif. ultima stampa:";
        QTest::newRow("john, closed pallets") << "john" << 6 << "#MSG007" << "Closed pallets: %s";
        QTest::newRow("john, print settings") << "john" << 14 << "LabelOpzConfHeader" << "Conf. print from";
        QTest::newRow("john, placeholder labels") << "john" << 18 << "LabelUltima" << "Ref. Last print:";
        QTest::newRow("john, pallet put away") << "john" << 15 << "#MSG051" << "Pallet %s put away in %s";
        QTest::newRow("john, package taken in") << "john" << 8 << "#MSG053" << "Package %s on pallet %s";
        QTest::newRow("john, carton out") << "john" << 6 << "#MSG051" << "Carton %s out (pallet %s)";
        QTest::newRow("john, package checked") << "john" << 16 << "#MSG051" << "Package %s checked on pallet %s";
        QTest::newRow("john, cartons scanned") << "john" << 6 << "UscitaColliCartoneForm.GridColli" << "Carton";
        QTest::newRow("john, packages taken in")
            << "john" << 10 << "InColliInputColliForm.GridColli" << "Package";
        // The expected text is empty here: for mario this packages grid caption has no
        // translation, so the lookup yields nothing.
        QTest::newRow("mario, packages taken in") << "mario" << 10 << "InColliInputColliForm.GridColli" << "";
    }
    void lingue_captionsBuiltInEnglish_inTheOperatorsLanguage()
    {
        QFETCH(QString, utente);
        QFETCH(int, situazione);
        QFETCH(QString, key);
        QFETCH(QString, testo);

        const TLingueComponentResponse table = lingue(utente, situazione);

        // The rows go through LookupTranslation from Localisation.h with the table's two
        // languages, so the test checks what the terminal would show rather than the raw stored
        // rows.
        QCOMPARE(LookupTranslation(key, table.FLingua1, table.FLingua2, table.FLingue), testo);
    }

    // A database of the host before those Italian texts gains them.
    void databaseWithoutItalianCaptions_gainsThem()
    {
        // The warehouse is released so the file can be edited directly. The edit deletes every
        // language-1 row and sets user_version to 2, as an earlier host's file would be. Reopening
        // must add the Italian texts back, as seen in mario's #MSG007 on screen 6.
        FWarehouse.reset();
        SqliteDatabase(FDir->filePath(QStringLiteral("demo.sqlite")))
            .exec("DELETE FROM lingue WHERE lingua = 1; PRAGMA user_version = 2;");
        reopen();
        QCOMPARE(textOf(lingue(QStringLiteral("mario"), 6), QStringLiteral("#MSG007"), 1), QStringLiteral("Pallet chiusi: %s"));
    }

    // A database of the host before the last-scan line's English gains it.
    void databaseWithoutLastScanTexts_gainsThem()
    {
        FWarehouse.reset();
        // In LIKE, "_" matches one character, so '#MSG05_' removes #MSG050 to #MSG059. The version
        // is then set to 3 before reopening must restore them.
        SqliteDatabase(FDir->filePath(QStringLiteral("demo.sqlite")))
            .exec("DELETE FROM lingue WHERE componente LIKE '#MSG05_'; PRAGMA user_version = 3;");
        reopen();
        QCOMPARE(textOf(lingue(QStringLiteral("john"), 15), QStringLiteral("#MSG051"), 2),
                 QStringLiteral("Pallet %s put away in %s"));
    }

    void lingue_positioningMessagesAreAllTranslated()
    {
        TLingueRequest request;
        // Same project and situation as john's positioning screen. The request is built by hand
        // here to read the table directly.
        request.FProgetto = 532;
        request.FSituazione = 15;
        request.FUtenteId = session(QStringLiteral("john")).FUserId;
        const TLingueComponentResponse table = FWarehouse->lingue(request);
        // "%3.3d" pads to three digits, giving #MSG001 to #MSG006. Each must have a language-2
        // text, and a failure reports the number.
        for (int n = 1; n <= 6; ++n)
            QVERIFY2(!textOf(table, QString::asprintf("#MSG%3.3d", n), 2).isEmpty(), qPrintable(QString::number(n)));
    }

    void lingue_unknownOperatorOrProject_givesAnEmptyTable_data()
    {
        QTest::addColumn<int>("utenteId");
        QTest::addColumn<int>("progetto");
        // The first row uses id 99, an unknown operator. The second keeps situation 15 but asks
        // for project 7 instead of 532. Both must give an empty table.
        QTest::newRow("unknown operator") << 99 << 532;
        QTest::newRow("another project") << 2 << 7;
    }
    void lingue_unknownOperatorOrProject_givesAnEmptyTable()
    {
        QFETCH(int, utenteId);
        QFETCH(int, progetto);
        TLingueRequest request;
        request.FProgetto = progetto;
        request.FSituazione = 15;
        request.FUtenteId = utenteId;

        QVERIFY(FWarehouse->lingue(request).FLingue.isEmpty());
    }

    // The terminal takes the first occurrence of a button's keyword up to the next ";": each
    // keyword must open its own segment, before any control name that contains it.
    void pulsanti_rulesHaveASegmentPerSubMenu_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QString>("hiddenOutgoing"); // a goods-out control in braces
        QTest::newRow("mario") << "mario" << "{BUTTONUSCVOLANTE}";
        QTest::newRow("john") << "john" << "{BUTTONSCELTAOUTCRTLABRIX}";
    }
    void pulsanti_rulesHaveASegmentPerSubMenu()
    {
        QFETCH(QString, utente);
        QFETCH(QString, hiddenOutgoing);

        // Rules are requested for the company ALFA SRL, stamped with the operator's real id.
        const TPulsantiResponse answer = FWarehouse->pulsanti(stamped<TPulsantiRequest>(utente, "ALFA SRL"));

        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        // For each sub-menu keyword, its first occurrence must be followed immediately by "=" and
        // have a ";" after it. If a control name containing the keyword came first, the character
        // after that first match would not be "=".
        for (const char *keyword : {"SCELTAINCOLLI", "SCELTAPOSIZCOLLI", "SCELTAUSCITACOLLI", "SCELTACONTROLLO"}) {
            const qsizetype at = answer.FRegole.indexOf(QLatin1StringView(keyword));
            QVERIFY2(at >= 0, keyword);
            QCOMPARE(answer.FRegole.at(at + qsizetype(qstrlen(keyword))), u'=');
            QVERIFY2(answer.FRegole.indexOf(u';', at) > 0, keyword);
        }
        // Takes the text after the first "SCELTAUSCITACOLLI=" up to the next ";" and splits it on
        // commas. For mario the list must contain {BUTTONUSCVOLANTE}; for john,
        // {BUTTONSCELTAOUTCRTLABRIX}.
        const QString outgoing = answer.FRegole.section(QStringLiteral("SCELTAUSCITACOLLI="), 1).section(u';', 0, 0);
        QVERIFY2(outgoing.split(u',').contains(hiddenOutgoing), qPrintable(outgoing));
    }

    void stampedRequest_refusedForUnknownOperatorOrCompany_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<QString>("refusal");
        // john reads the host's refusals in English
        QTest::newRow("company not allowed") << "john" << "GAMMA LOGISTICA"
                                             << "Company GAMMA LOGISTICA not enabled for the operator";
        // An empty user makes stamped use id 99, so this refusal is for an operator the host does
        // not know.
        QTest::newRow("unknown operator") << "" << "ALFA SRL" << "Operatore sconosciuto";
    }
    void stampedRequest_refusedForUnknownOperatorOrCompany()
    {
        QFETCH(QString, utente);
        QFETCH(QString, ditta);
        QFETCH(QString, refusal);

        // The requests pass through DemoEndpoints and PostToDemo by path, as the terminal posts
        // them. The same refusal must come from both the rules endpoint and the pallet endpoint.
        DemoEndpoints endpoints(*FWarehouse);
        const auto rules = PostToDemo<TPulsantiResponse>(endpoints, QStringLiteral("user/pulsanti"),
                                                         stamped<TPulsantiRequest>(utente, ditta));
        auto palletRequest = stamped<TPosizPalletPalletRequest>(utente, ditta);
        palletRequest.FSegnaPallet = QStringLiteral("P3001");
        const auto pallet =
            PostToDemo<TPosizPalletPalletResponse>(endpoints, QStringLiteral("PosizPallet/InputPallet"), palletRequest);

        QCOMPARE(rules.FStatus, QStringLiteral("0"));
        QCOMPARE(rules.FMessaggio, refusal);
        QVERIFY(rules.FRegole.isEmpty());
        QCOMPARE(pallet.FStatus, QStringLiteral("0"));
        QCOMPARE(pallet.FMessaggio, refusal);
    }

    void inputPallet_knownPallet_givesItsData()
    {
        // Read as mario in ALFA SRL, the helper's default company.
        const TPosizPalletPalletResponse answer = pallet("P1003");
        QCOMPARE(answer.FStatus, QStringLiteral("1"));
        QCOMPARE(answer.FSegnaPallet, QStringLiteral("P1003"));
        QCOMPARE(answer.FDepositante, QStringLiteral("BIANCHI"));
        QCOMPARE(answer.FPosizione, QStringLiteral("TERRA"));
        QCOMPARE(answer.FCodice, QStringLiteral("100003"));
        QCOMPARE(answer.FColliPresenti, 1234);
        QCOMPARE(answer.FColliAppartati, 5);
    }

    void inputPallet_findsOnlyTheCompanysPallets_data()
    {
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<QString>("scanned");
        // The scanned text is what the terminal sends; found is the label the answer must carry.
        QTest::addColumn<QString>("found"); // empty: "Pallet sconosciuto"

        QTest::newRow("own company") << "ALFA SRL" << "P1001" << "P1001";
        // Lower-case and trailing-blank scans still find P1001, so the lookup must upper-case and
        // trim the label.
        QTest::newRow("typed in small letters") << "ALFA SRL" << "p1001" << "P1001";
        QTest::newRow("scanner's trailing blank") << "ALFA SRL" << "P1001 " << "P1001";
        QTest::newRow("other company's pallet") << "ALFA SRL" << "P2001" << "";
        QTest::newRow("in its own company") << "BETA SPA" << "P2001" << "P2001";
        QTest::newRow("unknown label") << "ALFA SRL" << "P9999" << "";
        QTest::newRow("empty scan") << "ALFA SRL" << "" << "";
    }
    void inputPallet_findsOnlyTheCompanysPallets()
    {
        QFETCH(QString, ditta);
        QFETCH(QString, scanned);
        QFETCH(QString, found);

        const TPosizPalletPalletResponse answer = pallet(scanned, ditta);

        QCOMPARE(answer.isSuccess(), !found.isEmpty());
        QCOMPARE(answer.FSegnaPallet, found);
        if (found.isEmpty())
            QCOMPARE(answer.FMessaggio, QStringLiteral("Pallet sconosciuto"));
    }

    // P1001 stands in BAIA01; A01105 is a one-pallet cell holding P1002.
    void inputPosiz_movesThePalletForGood_data()
    {
        // Every row starts with P1001 standing in BAIA01.
        QTest::addColumn<QString>("posiz");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::addColumn<QString>("after");   // where the pallet stands afterwards

        QTest::newRow("free rack cell") << "EFG1HI" << "" << "EFG1HI";
        QTest::newRow("typed in small letters") << "efg1hi" << "" << "EFG1HI";
        QTest::newRow("area without limit") << "BAIA02" << "" << "BAIA02";
        // Asking to move a pallet to the place it already stands is accepted, and the position
        // stays BAIA01.
        QTest::newRow("where it already is") << "BAIA01" << "" << "BAIA01";
        QTest::newRow("unknown position") << "EFGKHI" << "Posizione sconosciuta" << "BAIA01";
        QTest::newRow("empty scan") << "" << "Posizione sconosciuta" << "BAIA01";
        QTest::newRow("full cell") << "A01105" << "Posizione A01105 occupata" << "BAIA01";
    }
    void inputPosiz_movesThePalletForGood()
    {
        QFETCH(QString, posiz);
        QFETCH(QString, refusal);
        QFETCH(QString, after);

        // The request is built from a fresh read of P1001, so the position it carries matches the
        // stored one.
        const TPosizPalletPosizResponse answer = FWarehouse->module<DemoPositioning>().inputPosiz(posizRequest(pallet("P1001"), posiz));

        QCOMPARE(answer.isSuccess(), refusal.isEmpty());
        if (refusal.isEmpty())
            QCOMPARE(answer.FPosizione, after);
        else
            QCOMPARE(answer.FMessaggio, refusal);
        // After reopening, a refused move must leave P1001 in BAIA01 and an accepted one in its
        // new place, read back from the file.
        reopen();
        QCOMPARE(pallet("P1001").FPosizione, after);
    }

    // Two terminals read the same pallet; the second one's move starts from a place the pallet has left.
    void inputPosiz_palletMovedMeanwhile_isRefused()
    {
        // One read is shared by two moves, as two terminals that both scanned the pallet would do.
        const TPosizPalletPalletResponse seenByBoth = pallet("P1001");
        QVERIFY(FWarehouse->module<DemoPositioning>().inputPosiz(posizRequest(seenByBoth, QStringLiteral("EFG1HI"))).isSuccess());

        // This request still names BAIA01 as the pallet's place, which no longer matches the
        // stored EFG1HI, so the move is refused and the pallet stays.
        const TPosizPalletPosizResponse second = FWarehouse->module<DemoPositioning>().inputPosiz(posizRequest(seenByBoth, QStringLiteral("EFG2HI")));

        QCOMPARE(second.FStatus, QStringLiteral("0"));
        QCOMPARE(second.FMessaggio, QStringLiteral("Pallet P1001 spostato nel frattempo in EFG1HI: rileggere il pallet"));
        QCOMPARE(pallet("P1001").FPosizione, QStringLiteral("EFG1HI"));
        // The first terminal asking again, its answer lost, is told the move is done.
        QVERIFY(FWarehouse->module<DemoPositioning>().inputPosiz(posizRequest(seenByBoth, QStringLiteral("EFG1HI"))).isSuccess());
    }

    void inputPosiz_otherCompanysPallet_isUnknown()
    {
        // P2001 is read as BETA SPA. The move request then names ALFA SRL, so the pallet must
        // count as unknown and stay in BAIA02.
        TPosizPalletPosizRequest request = posizRequest(pallet("P2001", QStringLiteral("BETA SPA")), QStringLiteral("EFG1HI"));
        request.FDitta = QStringLiteral("ALFA SRL");

        const TPosizPalletPosizResponse answer = FWarehouse->module<DemoPositioning>().inputPosiz(request);

        QCOMPARE(answer.FMessaggio, QStringLiteral("Pallet sconosciuto"));
        QCOMPARE(pallet("P2001", QStringLiteral("BETA SPA")).FPosizione, QStringLiteral("BAIA02"));
    }

    void openingAFileThatIsNoDemoDatabase_failsWithItsName_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // The first row writes text that is not SQLite. The second, with empty content, makes a
        // real database whose user_version is 99.
        QTest::newRow("not a database") << QByteArray("[CONFIG]\nUrl=http://host\n") << "not a database";
        QTest::newRow("made by a newer host") << QByteArray() << "versione più recente";
    }
    void openingAFileThatIsNoDemoDatabase_failsWithItsName()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = FDir->filePath(QStringLiteral("other.sqlite"));
        // Empty content selects the SQLite path, giving a valid file whose version is higher than
        // the host knows.
        if (content.isEmpty()) {
            SqliteDatabase(path).exec("PRAGMA user_version = 99");
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }

        // Opening must throw ESqliteError, and its text must contain both the file path and the
        // reason. QFAIL marks an unexpected successful open.
        try {
            DemoWarehouse opened(path);
            QFAIL("opened");
        } catch (const ESqliteError &e) {
            QVERIFY2(e.text().contains(path) && e.text().contains(reason), qPrintable(e.text()));
        }
    }

    // A database of an older host keeps its data and gains what the new host needs.
    void databaseOfAnOlderHost_isBroughtUpToDate()
    {
        // P1001 is moved first so the test can tell afterwards whether data survived the upgrade.
        QVERIFY(FWarehouse->module<DemoPositioning>()
                    .inputPosiz(posizRequest(pallet("P1001"), QStringLiteral("EFG1HI")))
                    .isSuccess());
        // Released so the file can be rewritten to look like a version-1 database without the
        // moduli and colli tables.
        FWarehouse.reset();
        // What the first host wrote: the core tables at version 1, and no modules.
        SqliteDatabase(FDir->filePath(QStringLiteral("demo.sqlite")))
            .exec("DROP TABLE moduli; DROP TABLE colli; PRAGMA user_version = 1;");

        reopen();

        // The move made before the downgrade must still be there after the upgrade on reopen.
        QCOMPARE(pallet("P1001").FPosizione, QStringLiteral("EFG1HI"));
        SqliteDatabase db(FDir->filePath(QStringLiteral("demo.sqlite")));
        SqliteStatement version(db, "PRAGMA user_version");
        QVERIFY(version.next());
        // After reopening, user_version must equal DemoCoreSchemaVersion, and moduli must hold as
        // many rows as the warehouse reports modules.
        QCOMPARE(version.integer(0), qint64(DemoCoreSchemaVersion));
        SqliteStatement modules(db, "SELECT COUNT(*) FROM moduli");
        QVERIFY(modules.next());
        QCOMPARE(modules.integer(0), qint64(FWarehouse->modules().size()));
        // COUNT(*) always yields one row, so a successful next() shows the colli table exists
        // again.
        QVERIFY(SqliteStatement(db, "SELECT COUNT(*) FROM colli").next());
    }

private:
    // Resetting first makes sure the old warehouse is gone before a new one opens the same file.
    void reopen()
    {
        FWarehouse.reset();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
    }

    // The translation table of the situation, as the operator's screens ask for it.
    TLingueComponentResponse lingue(const QString &utente, int situazione)
    {
        // Project 532 is the project every screen in these tests belongs to.
        TLingueRequest request;
        request.FProgetto = 532;
        request.FSituazione = situazione;
        request.FUtenteId = session(utente).FUserId;
        return FWarehouse->lingue(request);
    }

    // The session the terminal holds after a login with the operator's name as password.
    TSessione session(const QString &utente)
    {
        // Every operator in these tests has a password equal to the name. The record holds id,
        // name, password and company in that order.
        const TLoginResponse login = FWarehouse->login({utente, utente});
        return {login.FUserId, utente, utente, login.FDitta};
    }

    // A request as SendRequest stamps it; an empty user gives an unknown operator.
    template <class Request>
    Request stamped(const QString &utente, const QString &ditta)
    {
        Request request;
        // 99 stands for an operator the host does not know; any other name gets the id from a real
        // login.
        request.FUtenteId = utente.isEmpty() ? 99 : session(utente).FUserId;
        request.FDitta = ditta;
        return request;
    }

    // Stamped as mario; the company defaults to ALFA SRL unless a row names another.
    TPosizPalletPalletResponse pallet(const QString &scanned, const QString &ditta = QStringLiteral("ALFA SRL"))
    {
        auto request = stamped<TPosizPalletPalletRequest>(QStringLiteral("mario"), ditta);
        request.FSegnaPallet = scanned;
        return FWarehouse->module<DemoPositioning>().inputPallet(request);
    }

    // The position request as the terminal builds it from the pallet answer.
    TPosizPalletPosizRequest posizRequest(const TPosizPalletPalletResponse &p, const QString &posiz)
    {
        // Always stamped as mario in ALFA SRL; the pallet fields are then copied from the earlier
        // answer.
        auto request = stamped<TPosizPalletPosizRequest>(QStringLiteral("mario"), QStringLiteral("ALFA SRL"));
        request.FPosiz = posiz;
        request.FCodice = p.FCodice;
        request.FDepositante = p.FDepositante;
        request.FSegnapallet = p.FSegnaPallet;
        // FPosizione carries where the pallet stood when it was read. A stale value here is how
        // the moved-meanwhile test builds its second request.
        request.FPosizione = p.FPosizione;
        request.FColliPresenti = p.FColliPresenti;
        request.FColliAppartati = p.FColliAppartati;
        return request;
    }

    // Linear search for the first entry with this key and language code. An empty QString means no
    // such entry.
    static QString textOf(const TLingueComponentResponse &table, const QString &key, int lingua)
    {
        for (const TLingueComponentInfo &entry : table.FLingue)
            if (entry.FComponentName == key && entry.FCodiceLingua == lingua)
                return entry.FTesto;
        return {};
    }

    // Owned through unique_ptr so each test can replace or drop the directory and the warehouse in
    // the order it needs.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(TestDemoWarehouse)
#include "tst_demowarehouse.moc"
