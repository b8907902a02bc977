/*
 * Tests how screen texts are dumped, fetched from a loopback host and applied. A load is expected
 * to write the screen's built-in texts to lingue_15_ProvaForm.csv beside the executable, then post
 * project and situation to "/user/lingue". It then applies the returned table by control path and
 * keeps it for TranslateText and TranslateFormat. Further cases cover an empty company, no
 * session, a failing host, a workflow screen's page order and grid caption, and line breaks in
 * dumped texts. cleanup also drops the table stored for situation 15, so no case sees another's
 * translations.
 */
#include "FormTranslations.h"
#include "Json.h"
#include "Localisation.h"
#include "LoopbackHost.h"
#include "ProvaScreen.h"
#include "ScannedCodesGrid.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TWorkflowForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QString dumpPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lingue_15_ProvaForm.csv"));
}

// Empty when the file is missing or unreadable, so a missing dump never equals builtInDump.
QByteArray readDump()
{
    QFile f(dumpPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A header, then one line per text in screen order: project 532, situation 15, the control's path
// through the frames that hold it, language 1, its text and an empty note. A blank line ends it.
// EditTre and the other window's LabelDue do not appear.
const QByteArray builtInDump = "CodiceProgetto;CodiceSituazione;ComponentName;CodiceLingua;Testo;Note\n"
                               "532;15;ButtonUno;1;Uno;\n"
                               "532;15;ChiudiSubito;1;Chiudi subito;\n"
                               "532;15;ButtonUscVolante;1;Uscita volante;\n"
                               "532;15;LabelDue;1;Due;\n"
                               "532;15;ProvaPalletForm.LabelTitolo;1;Titolo;\n"
                               "532;15;ProvaPalletForm.ButtonInterno;1;Interno;\n"
                               "532;15;ProvaPalletForm.ChiudiFrame;1;Chiudi frame;\n"
                               "532;15;ProvaPalletForm.InnerForm.CheckQuattro;1;Quattro;\n"
                               "\n";

// Lingua1 2 and Lingua2 1: English first, Italian when English has no entry.
const QByteArray twoLanguageTable =
    "{\"Lingua1\":2,\"Lingua2\":1,\"Lingue\":["
    "{\"ComponentName\":\"ButtonUno\",\"CodiceLingua\":1,\"Testo\":\"Uno (it)\"},"
    "{\"ComponentName\":\"ButtonUno\",\"CodiceLingua\":2,\"Testo\":\"One\"},"
    "{\"ComponentName\":\"LabelDue\",\"CodiceLingua\":1,\"Testo\":\"Due (it)\"},"
    "{\"ComponentName\":\"ProvaPalletForm.LabelTitolo\",\"CodiceLingua\":2,\"Testo\":\"\"},"
    "{\"ComponentName\":\"ProvaPalletForm.LabelTitolo\",\"CodiceLingua\":1,\"Testo\":\"Titolo (it)\"},"
    "{\"ComponentName\":\"InnerForm.CheckQuattro\",\"CodiceLingua\":2,\"Testo\":\"Four\"},"
    "{\"ComponentName\":\"buttoninterno\",\"CodiceLingua\":2,\"Testo\":\"Inner\"},"
    "{\"ComponentName\":\"EditTre\",\"CodiceLingua\":2,\"Testo\":\"Three\"},"
    "{\"ComponentName\":\"#MSG007\",\"CodiceLingua\":2,\"Testo\":\"Pallet %s closed\"}"
    "]}";

// A workflow screen built as the terminal's are: its frames are made when it is first shown,
// after its own "Chiudi", each on a page of its own, and it opens on its first step.
class ProvaWorkflow final : public TWorkflowForm
{
public:
    ProvaWorkflow() : TWorkflowForm(nullptr, "ProvaWorkflowForm", "TabControlProva", 15) {}
    // Page 0 selects the pallet step; any other value selects the position step.
    void showStep(int page) { situazione(page == 0 ? FPallet : FPosiz); }

protected:
    void NewSessionRecord() override {}
    // Adds the steps in page order and puts a ScannedCodesGrid under the position step's title;
    // the dump expects its caption as ProvaPosizForm.GridColli with the text Collo.
    void CreateSteps() override
    {
        FPallet = addStep("TabPallet", frame("ProvaPalletForm", "Pallet"));
        FPosiz = addStep("TabPosiz", frame("ProvaPosizForm", "Posizione"));
        auto *grid = new ScannedCodesGrid(FPosiz);
        grid->setObjectName(QStringLiteral("GridColli"));
        FPosiz->layout()->addWidget(grid);
    }

private:
    TFrame *frame(const char *name, const char *title)
    {
        auto *f = new TFrame(this, name);
        auto *label = new QLabel(QLatin1String(title), f);
        label->setObjectName(QStringLiteral("LabelTitolo"));
        (new QVBoxLayout(f))->addWidget(label);
        return f;
    }

    TFrame *FPallet = nullptr;
    TFrame *FPosiz = nullptr;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFormTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        // Removes a dump left by an earlier case, so each check reads only what this case wrote.
        QFile::remove(dumpPath());
        FScreen = std::make_unique<ProvaScreen>();
    }
    void cleanup()
    {
        FScreen.reset();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
        StoreTranslations(15, nullptr);
    }

    void load_dumpsBuiltInTextsThenAppliesHostTable()
    {
        LogInForTest(QStringLiteral("D01"));
        FHost->answerJson("/user/lingue", twoLanguageTable);

        LoadFormTranslations(FScreen.get(), 15, 532);

        QCOMPARE(readDump(), builtInDump); // written before the table was applied
        const auto requests = FHost->requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].target, QByteArray("/user/lingue"));
        // Project and situation come from the LoadFormTranslations arguments; UtenteId 7 and Ditta
        // D01 come from the session.
        QCOMPARE(requests[0].body, QByteArray("{\"Progetto\":532,\"Situazione\":15,\"UtenteId\":7,\"Ditta\":\"D01\"}"));

        // English (language 2) is tried first, so ButtonUno gets "One". LabelDue has only an
        // Italian entry and gets "Due (it)". LabelTitolo's English entry is empty, so its built-in
        // text stays rather than falling back to Italian. CheckQuattro is keyed
        // InnerForm.CheckQuattro, though the dump writes its full path.
        QCOMPARE(FScreen->control<QPushButton>(QStringLiteral("ButtonUno"))->text(), QStringLiteral("One"));
        QCOMPARE(FScreen->control<QLabel>(QStringLiteral("LabelDue"))->text(), QStringLiteral("Due (it)"));
        // the first match is empty: the built-in text stays
        QCOMPARE(FScreen->control<QLabel>(QStringLiteral("LabelTitolo"))->text(), QStringLiteral("Titolo"));
        // a nested frame's control is named by the frame that holds it
        QCOMPARE(FScreen->control<QCheckBox>(QStringLiteral("CheckQuattro"))->text(), QStringLiteral("Four"));
        // keys are case-sensitive; edits carry no translated text
        QCOMPARE(FScreen->control<QPushButton>(QStringLiteral("ButtonInterno"))->text(), QStringLiteral("Interno"));
        QCOMPARE(FScreen->control<QLineEdit>(QStringLiteral("EditTre"))->text(), QStringLiteral("non tradotto"));
        // another screen's control of the same name is not this screen's
        QCOMPARE(FScreen->other->findChild<QLabel *>(QStringLiteral("LabelDue"))->text(), QStringLiteral("Altra"));
        // the table is kept for the situation's messages
        QCOMPARE(TranslateFormat(15, 7, {QStringLiteral("P1")}, QStringLiteral("Pallet P1 chiuso")),
                 QStringLiteral("Pallet P1 closed"));

        // the next load dumps the texts as they are now
        LoadFormTranslations(FScreen.get(), 15, 532);
        // After the first load ButtonUno reads "One", so the second dump records that text instead
        // of "Uno".
        QVERIFY(readDump().contains("532;15;ButtonUno;1;One;\n"));
    }

    void emptyCompany_dumpsButSendsNothingAndKeepsNoTable()
    {
        // A table is stored for situation 15 first; a login with an empty company is expected to
        // drop it, so TranslateText returns its default.
        StoreTranslations(15, JsonToObject<TLingueComponentResponse>(QString::fromLatin1(twoLanguageTable)).get());
        LogInForTest(QString());

        LoadFormTranslations(FScreen.get(), 15, 532);

        QCOMPARE(readDump(), builtInDump);
        QCOMPARE(FHost->requestCount(), 0);
        QCOMPARE(FScreen->control<QPushButton>(QStringLiteral("ButtonUno"))->text(), QStringLiteral("Uno"));
        QCOMPARE(TranslateText(15, 7, QStringLiteral("predefinito")), QStringLiteral("predefinito"));
    }

    void nobodyLoggedIn_doesNothing()
    {
        LoadFormTranslations(FScreen.get(), 15, 532);
        // No file at all, not even the header: the load stops before dumping.
        QVERIFY(!QFile::exists(dumpPath()));
        QCOMPARE(FHost->requestCount(), 0);
    }

    void transportFailure_raisesAfterTheDumpAndKeepsTexts()
    {
        LogInForTest(QStringLiteral("D01"));
        // A 500 answer with an HTML body: the dump is already written, the exception reaches the
        // caller and no text changes.
        FHost->answer("/user/lingue", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        QVERIFY_THROWS_EXCEPTION(ETerminalError, LoadFormTranslations(FScreen.get(), 15, 532));
        QCOMPARE(readDump(), builtInDump);
        QCOMPARE(FScreen->control<QPushButton>(QStringLiteral("ButtonUno"))->text(), QStringLiteral("Uno"));
    }

    // The pages in their order, whichever step is showing, and "Chiudi" under them.
    void dump_listsWorkflowPagesInOrderWhicheverStepShows()
    {
        // ButtonChiudi is created before the frames yet is expected last, after both pages in page
        // order; the three identical checks show the showing step does not change the order.
        ProvaWorkflow screen;
        screen.show();
        const QByteArray expected = "CodiceProgetto;CodiceSituazione;ComponentName;CodiceLingua;Testo;Note\n"
                                    "532;15;ProvaPalletForm.LabelTitolo;1;Pallet;\n"
                                    "532;15;ProvaPosizForm.LabelTitolo;1;Posizione;\n"
                                    "532;15;ProvaPosizForm.GridColli;1;Collo;\n"
                                    "532;15;ButtonChiudi;1;Chiudi;\n"
                                    "\n";
        QCOMPARE(readFile(DumpFormTexts(&screen, 532, 15)), expected);
        screen.showStep(1);
        QCOMPARE(readFile(DumpFormTexts(&screen, 532, 15)), expected);
        screen.showStep(0);
        QCOMPARE(readFile(DumpFormTexts(&screen, 532, 15)), expected);
    }

    // The scanned codes' column caption is translated like the other captions.
    void apply_translatesTheScannedCodesCaption()
    {
        ProvaWorkflow screen;
        screen.show();
        const QByteArray table = R"({"Lingua1":2,"Lingua2":1,"Lingue":[)"
                                 R"({"ComponentName":"ProvaPosizForm.GridColli","CodiceLingua":2,"Testo":"Package"}]})";
        // Column 0 of the grid's header takes the caption found under the grid's frame-qualified
        // name.
        ApplyTranslations(&screen, JsonToObject<TLingueComponentResponse>(QString::fromLatin1(table)).get());
        auto *grid = screen.findChild<ScannedCodesGrid *>(QStringLiteral("GridColli"));
        QVERIFY(grid);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Package"));
    }

    // One control, one line: a text on several lines is written on one, its breaks as spaces.
    void dump_writesLineBreaksAsSpaces()
    {
        FScreen->control<QPushButton>(QStringLiteral("ButtonUno"))->setText(QStringLiteral("Uno\r\ndue"));
        FScreen->control<QLabel>(QStringLiteral("LabelDue"))->setText(QStringLiteral("Due\nrighe\rtre"));

        const QByteArray dump = readFile(DumpFormTexts(FScreen.get(), 532, 15));

        // CRLF, LF and a lone CR each become one space; the equal line count shows that no
        // control's text spilled onto a second line.
        QVERIFY(dump.contains("\n532;15;ButtonUno;1;Uno due;\n532;15;ChiudiSubito;"));
        QVERIFY(dump.contains("\n532;15;LabelDue;1;Due righe tre;\n532;15;ProvaPalletForm.LabelTitolo;"));
        QCOMPARE(dump.count('\n'), builtInDump.count('\n'));
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    std::unique_ptr<ProvaScreen> FScreen;
};

QTEST_MAIN(TestFormTranslations)
#include "tst_formtranslations.moc"
