/*
 * Tests the settings screen TImpostazioniForm against a private test home, a recording message box
 * and a loopback HTTP host. init builds a fresh form for each test and shortens the HTTP timeouts;
 * cleanup restores them and waits until no top-level window is left, so one test's dialogs cannot
 * leak into the next. Each test drives the form by touches, typing, pastes or scans. It then
 * checks the settings file through ConfigSection, the recorded messages, whether the form is still
 * visible and how many times OnImpostazioniCallback ran. Tests of configuration codes first swap
 * the form for one made by openTakingCodes, the only kind that accepts codes.
 */
#include "ConfigSection.h"
#include "HttpClient.h"
#include "LoopbackHost.h"
#include "ProvisioningCode.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "TImpostazioniForm.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "TestSession.h"
#include "Touch.h"
#include "UnansweredAddress.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// Exact text of the message recorded after every successful save; tests compare whole message
// lists against it, so a change of wording must be made here too.
const QString savedText = QStringLiteral("Impostazioni salvate. Consigliato riavviare app se già loggati.");
// Prefix of every refused-code message; refusedCode_saysWhyAndWritesNothing appends each row's
// reason to it and expects the result as the only message.
const QString refusedText = QStringLiteral("Codice di configurazione rifiutato, nessuna impostazione cambiata: ");

// A settings file set up by hand: a comment, a key no code carries, another section.
const QByteArray setUpByHand = "; terminale 7\n[CONFIG]\nUrl=http://vecchio:1\nUtente=mario\n\n[ALTRO]\nx=1\n";

// body as a code of its own making, ended with the check the terminal verifies: codes the tool
// would not write.
QString signedCode(const QByteArray &body)
{
    // Appends '*' and qChecksum of body as four upper-case hex digits, zero-padded: a checksum of
    // 0x3a7 becomes "*03A7". With a correct check, each code built here fails only on the rule its
    // row aims at, never on the final check.
    return QString::fromLatin1(body) + QStringLiteral("*%1").arg(uint(qChecksum(body)), 4, 16, QChar(u'0')).toUpper();
}

// Returns nullptr when no visible top-level window has that object name, so the same call serves
// QTRY_VERIFY waits for a window to appear and checks that it is absent; hidden windows with the
// name are skipped.
QWidget *openWindow(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The folder is created first because the test home may not have it yet; the file is then replaced
// byte for byte. A failing QVERIFY here returns from this helper only, after recording the
// failure.
void writeSettingsFile(const TestHome &home, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(home.settingsFile()).absolutePath());
    QFile file(home.settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

// Every field is rebuilt in init and released in cleanup, so no state passes from one test
// function or data row to the next.
class TestImpostazioniForm : public QObject
{
    Q_OBJECT

private slots:
    // The current timeouts are kept before they are shortened so cleanup can put them back. The
    // home and the message box are made before the form, and the callback counter is reset and
    // wired here because most tests check it.
    void init()
    {
        // An address that does not answer is given up on soon.
        FTimeouts = CurrentHttpTimeouts();
        // Short limits keep each row that tries an unreachable address to about a second instead
        // of a full network wait.
        SetHttpTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(600)});
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FForm = std::make_unique<TImpostazioniForm>();
        FCallbacks = 0;
        // The callback only counts: tests expect exactly 1 after a save or a close, and 0 while
        // the form stays open.
        FForm->OnImpostazioniCallback = [this] { ++FCallbacks; };
    }
    // Releases in the reverse order of init, the form before the message box and home it may still
    // use, then restores the timeouts. QTRY_VERIFY waits for windows that close asynchronously; a
    // dialog left open makes the test fail here.
    void cleanup()
    {
        FForm.reset();
        FMessages.reset();
        FHome.reset();
        SetHttpTimeouts(FTimeouts);
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The object names checked here are the same ones the edit(), check() and salva() helpers look
    // up, so a rename shows up first in this test.
    void controlsCarryTheirNamesAndTexts()
    {
        FForm->show();
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Impostazioni"));
        QCOMPARE(FForm->findChild<QLabel *>(QStringLiteral("HeaderLabel"))->text(), QStringLiteral("Impostazioni"));
        QVERIFY(FForm->findChild<QWidget *>(QStringLiteral("Header")));
        QCOMPARE(FForm->findChild<QLabel *>(QStringLiteral("LabelUrl"))->text(), QStringLiteral("Url"));
        QVERIFY(isTouchable(edit()));
        QCOMPARE(check()->text(), QStringLiteral("Terminale No CR"));
        QCOMPARE(salva()->text(), QStringLiteral("Salva"));
        QVERIFY(isTouchable(check()));
        QVERIFY(isTouchable(salva()));
    }

    // Only the exact text "1" ticks the box: "0", "true", "11", an empty value and a missing key
    // all leave it unticked.
    void showsStoredValues_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("noCr");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1") << true << QStringLiteral("1") << true;
        QTest::newRow("0") << true << QStringLiteral("0") << false;
        QTest::newRow("empty") << true << QString() << false;
        QTest::newRow("absent") << false << QString() << false;
        QTest::newRow("other text") << true << QStringLiteral("true") << false;
        QTest::newRow("11") << true << QStringLiteral("11") << false;
    }
    void showsStoredValues()
    {
        QFETCH(bool, stored);
        QFETCH(QString, noCr);
        QFETCH(bool, checked);
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://10.0.0.5:8080"));
        // In the "absent" row the key is never written, unlike the "empty" row, which writes it
        // with no value.
        if (stored)
            WriteSetting(QStringLiteral("TerminaleNoCR"), noCr);

        FForm->show();

        QCOMPARE(edit()->text(), QStringLiteral("http://10.0.0.5:8080"));
        QCOMPARE(check()->isChecked(), checked);
    }

    // The start-up instance is shown again and again: each time it shows the file, not what was
    // typed and left unsaved before.
    void everyShowReloadsFromFile()
    {
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://vecchio:1"));
        FForm->show();
        // The text is appended to the stored address and the box is ticked, then the form is
        // hidden without saving, so only a reload on show can explain the values checked next.
        QTest::keyClicks(edit(), QStringLiteral("/non-salvato"));
        TOUCH(check());
        FForm->hide();
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://nuovo:2"));
        FForm->show();
        // The file changed while the form was hidden, and it holds no TerminaleNoCR key, so the
        // box must come back unticked after the earlier touch.
        QCOMPARE(edit()->text(), QStringLiteral("http://nuovo:2"));
        QVERIFY(!check()->isChecked());

        FForm->hide();
        // The second round goes the other way, to an empty address and a ticked box, so a reload
        // that updated only one control would fail here.
        WriteSetting(QStringLiteral("Url"), QString());
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("1"));
        FForm->show();
        QCOMPARE(edit()->text(), QString());
        QVERIFY(check()->isChecked());
    }

    void salva_writesFileShowsMessageAndCloses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("noCr");
        QTest::addColumn<bool>("asked"); // whether a host was tried in vain, and the operator saved anyway
        QTest::newRow("checked") << QStringLiteral("http://192.168.1.20:8080") << true << QStringLiteral("1") << true;
        QTest::newRow("unchecked writes 0") << QStringLiteral("http://192.168.1.20:8080") << false << QStringLiteral("0") << true;
        // Not refused: a wrong address is tried, and saved when the operator says so.
        QTest::newRow("anything typed") << QStringLiteral("wms:80/api/") << false << QStringLiteral("0") << true;
        // An empty address is not tried, so no question comes up before the save.
        QTest::newRow("empty address") << QString() << true << QStringLiteral("1") << false;
    }
    void salva_writesFileShowsMessageAndCloses()
    {
        QFETCH(QString, typed);
        QFETCH(bool, checked);
        QFETCH(QString, noCr);
        QFETCH(bool, asked);
        FForm->show();
        QTest::keyClicks(edit(), typed);
        if (checked)
            TOUCH(check());
        QStringList fileWhenShown;
        // whileShown runs while the message is on screen: the keys read then prove the file is
        // already complete before the operator reads that it was saved.
        FMessages->whileShown = [&](QWidget *, const QString &) {
            fileWhenShown = ConfigSection(FHome->settingsText()).keys();
        };

        TOUCH(salva());
        // Every row with an address tries it and meets the question about an address that gives no
        // answer; it is answered here before the checks.
        if (asked)
            AnswerUnansweredAddress();

        // Comparing the whole section to this map also proves that no key other than these two was
        // written. The "anything typed" row shows an address is saved exactly as typed.
        const QMap<QString, QString> expected{{QStringLiteral("Url"), typed}, {QStringLiteral("TerminaleNoCR"), noCr}};
        QCOMPARE(ConfigSection(FHome->settingsText()), expected);
        QCOMPARE(FMessages->texts(), QStringList{savedText});
        QCOMPARE(fileWhenShown, expected.keys());
        QVERIFY(!FForm->isVisible());
        // Exactly one call: a save followed by the close it causes must not tell the opener twice.
        QCOMPARE(FCallbacks, 1);
    }

    // A new address is tried before it is saved: the operator learns whether the host answers,
    // and may save one that does not (a host not up yet).
    void salva_newAddress_triedFirst_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QByteArray>("button"); // the answer to the question, when asked
        QTest::addColumn<bool>("saved");
        QTest::newRow("host answers") << true << QByteArray() << true;
        QTest::newRow("refused, saved anyway") << false << QByteArray("ButtonSi") << true;
        QTest::newRow("refused, not saved") << false << QByteArray("ButtonNo") << false;
    }
    void salva_newAddress_triedFirst()
    {
        QFETCH(bool, answers);
        QFETCH(QByteArray, button);
        QFETCH(bool, saved);
        LoopbackHost host;
        host.answerJson("/user/lingue", "{}");
        // Loopback port 1 is expected to refuse the connection, which produces the "connessione
        // rifiutata" question checked below.
        const QString address = answers ? host.url() : QStringLiteral("http://127.0.0.1:1");
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://vecchio:1"));
        const QByteArray before = FHome->settingsText();
        FForm->show();
        // show filled the box with the stored address; without clearing it, the typed address
        // would be appended to it.
        edit()->clear();
        QTest::keyClicks(edit(), address);

        TOUCH(salva());

        if (answers) {
            QCOMPARE(host.requestsTo("/user/lingue"), 1);
            // The trial request body is compared byte for byte, so field order and spacing matter.
            QCOMPARE(host.lastBodyTo("/user/lingue"), QByteArray(R"({"Progetto":532,"Situazione":1,"UtenteId":0,"Ditta":""})"));
            QCOMPARE(FMessages->texts().size(), 1);
            QVERIFY2(FMessages->texts().first().startsWith(QStringLiteral("L'host ha risposto in ")), qPrintable(FMessages->texts().first()));
            // The timing line and savedText are joined by a line break into one message, so a host
            // that answers yields a single message, not two.
            QVERIFY(FMessages->texts().first().endsWith(QStringLiteral("ms.\n") + savedText));
        } else {
            const QList<TTermInfoForm *> questions = openDialogs<TTermInfoForm>();
            QCOMPARE(questions.size(), 1);
            QVERIFY2(questions.first()->LabelInfo()->text().contains(QStringLiteral("connessione rifiutata")),
                     qPrintable(questions.first()->LabelInfo()->text()));
            QVERIFY(questions.first()->LabelInfo()->text().endsWith(QStringLiteral("Salvare comunque l'indirizzo?")));
            // The file is unchanged while the question is up: the save happens only after the
            // answer, and a "ButtonNo" leaves the old address.
            QCOMPARE(FHome->settingsText(), before); // nothing saved while the question is up
            AnswerUnansweredAddress(button.constData());
            QCOMPARE(FMessages->texts(), saved ? QStringList{savedText} : QStringList());
        }
        QCOMPARE(ConfigSection(FHome->settingsText()).value(QStringLiteral("Url")),
                 saved ? address : QStringLiteral("http://vecchio:1"));
        // The form closes only when the address is saved; after "ButtonNo" it stays open so the
        // address can be corrected.
        QCOMPARE(FForm->isVisible(), !saved);
    }

    // The address saved already is not tried again when only the keyboard option changes.
    void salva_sameAddress_notTried()
    {
        LoopbackHost host;
        WriteSetting(QStringLiteral("Url"), host.url());
        FForm->show();
        TOUCH(check());

        TOUCH(salva());

        // The host has no answer set up, yet no request reaches it: the trial is skipped because
        // the address equals the stored one.
        QCOMPARE(host.requestCount(), 0);
        QCOMPARE(FMessages->texts(), QStringList{savedText});
        QCOMPARE(ConfigSection(FHome->settingsText()).value(QStringLiteral("TerminaleNoCR")), QStringLiteral("1"));
    }

    // The address box refuses a paste that would bring a line break or another control
    // character into the settings file: "Salva" keeps the address it held and adds no key.
    void urlBox_refusesControlCharacters_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
        QTest::newRow("CRLF") << QStringLiteral("\r\n");
        QTest::newRow("NUL") << QString(QChar(0));
        QTest::newRow("TAB") << QStringLiteral("\t");
    }
    // Select all and paste would replace the address. An unchanged box proves the paste is refused
    // whole and is not filtered down to a partial address.
    void urlBox_refusesControlCharacters()
    {
        QFETCH(QString, separator);
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://10.0.0.5:8080"));
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("0"));
        const QMap<QString, QString> before = ConfigSection(FHome->settingsText());
        FForm->show();

        QGuiApplication::clipboard()->setText(QStringLiteral("http://elsewhere:8080") + separator
                                              + QStringLiteral("Utente=intruso"));
        edit()->setFocus();
        edit()->selectAll();
        QTest::keySequence(edit(), QKeySequence::Paste);
        QCOMPARE(edit()->text(), QStringLiteral("http://10.0.0.5:8080"));
        TOUCH(salva());

        // The section equals the one read before the paste: Url is unchanged, no Utente key is
        // added, and TerminaleNoCR stays "0", since the box was not ticked.
        QCOMPARE(ConfigSection(FHome->settingsText()), before);
        QCOMPARE(FMessages->texts(), QStringList{savedText});
    }

    // Logged in, the screen writes its texts for the host's tables top to bottom, as it shows them.
    void loggedIn_dumpsItsTextsTopToBottom()
    {
        LoopbackHost host;
        host.answerJson("/user/lingue", "{}");
        WriteSetting(QStringLiteral("Url"), host.url());
        LogInForTest(QStringLiteral("D01"));
        const QString dump =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lingue_2_ImpostazioniForm.csv"));
        // Removing the dump first means a file left by an earlier run cannot make the check pass.
        QFile::remove(dump);

        FForm->show();
        // The session is ended right after show, so the dump must already be written while the
        // form is shown.
        ClearCurrentSession();

        QFile file(dump);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting on '\n' yields two empty strings at the end, so the file ends with two line
        // breaks after the last row. Rows follow the controls from top to bottom.
        QCOMPARE(QString::fromUtf8(file.readAll()).split(u'\n'),
                 QStringList({"CodiceProgetto;CodiceSituazione;ComponentName;CodiceLingua;Testo;Note",
                              "532;2;HeaderLabel;1;Impostazioni;", "532;2;LabelUrl;1;Url;",
                              "532;2;CheckTerminaleNoCR;1;Terminale No CR;", "532;2;ButtonSalva;1;Salva;", "", ""}));
        // Exactly one request reaches the host over the whole test, the login and the dump
        // included.
        QCOMPARE(host.requestCount(), 1);
    }

    // The window's own close button: nothing is saved, the opener is still told.
    void closingWithoutSalva_writesNothingButCallsBack()
    {
        FForm->show();
        QTest::keyClicks(edit(), QStringLiteral("http://non-salvato:1"));
        TOUCH(check());

        FForm->close();

        // The settings text stays empty: closing the window writes no file at all, even after
        // typing and ticking.
        QCOMPARE(FHome->settingsText(), QByteArray());
        QCOMPARE(FCallbacks, 1);
        QVERIFY(FMessages->texts().isEmpty());
    }

    // With no callback set, saving and the close it causes must still record the message and hide
    // the form without a call through a null function.
    void closingWithoutCallback_isHarmless()
    {
        FForm->OnImpostazioniCallback = nullptr;
        FForm->show();
        TOUCH(salva());
        QVERIFY(!FForm->isVisible());
        QCOMPARE(FMessages->texts(), QStringList{savedText});
    }


    // A code scanned into the address box shows what it changes, key by key, and writes
    // nothing until "Applica": then the keys it carries, all at once, every other line kept, and
    // the screen closes as after "Salva". "Annulla" leaves the file as it was.
    void scannedCode_showsChangesThenWritesOnlyOnApplica_data()
    {
        QTest::addColumn<bool>("applica");
        QTest::newRow("Applica") << true;
        QTest::newRow("Annulla") << false;
    }
    void scannedCode_showsChangesThenWritesOnlyOnApplica()
    {
        QFETCH(bool, applica);
        // The file starts with a comment line, a key no code carries and a second section, so the
        // apply step is shown to keep every line it does not change.
        writeSettingsFile(*FHome, setUpByHand);
        openTakingCodes();
        const QString code = BuildProvisioningCode({{QStringLiteral("Url"), QStringLiteral("http://10.0.0.9:8080")},
                                                    {QStringLiteral("TerminaleNoCR"), QStringLiteral("1")},
                                                    {QStringLiteral("SuoniLettura"), QStringLiteral("0")},
                                                    {QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("4")}});

        // The code arrives as a scan into the address box; the box itself must not take it as an
        // address.
        ScanInto(edit(), code);

        QTRY_VERIFY(openWindow("ConfermaConfigurazioneForm"));
        QPointer<QWidget> conferma = openWindow("ConfermaConfigurazioneForm");
        // Changes are listed in the code's key order, each key with its old value, or "(vuoto)"
        // when the key is missing, and no line break after the last one.
        QCOMPARE(conferma->findChild<QPlainTextEdit *>(QStringLiteral("TextModifiche"))->toPlainText(),
                 QStringLiteral("Url\n  http://vecchio:1 -> http://10.0.0.9:8080\n"
                                "TerminaleNoCR\n  (vuoto) -> 1\n"
                                "SuoniLettura\n  (vuoto) -> 0\n"
                                "MorvelWayPrint_Opz_Conf\n  (vuoto) -> 4"));
        // Focus moves to the confirmation window, so a second scan lands there, as
        // scanWhileChangesShown_isRefusedAndSaid relies on.
        QTRY_COMPARE(QApplication::focusWidget(), conferma.data()); // the next scan is heard there
        QCOMPARE(edit()->text(), QStringLiteral("http://vecchio:1"));
        QCOMPARE(FHome->settingsText(), setUpByHand);

        TOUCH(conferma->findChild<QPushButton *>(applica ? "ButtonApplica" : "ButtonAnnulla"));

        // The QPointer becomes null only when the window is destroyed, so this waits for
        // destruction, not just for hiding.
        QTRY_VERIFY(!conferma);
        if (applica) {
            // The existing Url is replaced in place, while the comment, Utente and [ALTRO] are
            // kept. The new keys are appended to [CONFIG] in code order, before its blank line.
            QCOMPARE(FHome->settingsText(),
                     QByteArray("; terminale 7\n[CONFIG]\nUrl=http://10.0.0.9:8080\nUtente=mario\nTerminaleNoCR=1\n"
                                "SuoniLettura=0\nMorvelWayPrint_Opz_Conf=4\n\n[ALTRO]\nx=1\n"));
            QCOMPARE(FMessages->texts(), QStringList{savedText});
            QVERIFY(!FForm->isVisible());
            QCOMPARE(FCallbacks, 1);
        } else {
            QCOMPARE(FHome->settingsText(), setUpByHand);
            QVERIFY(FMessages->texts().isEmpty());
            QVERIFY(FForm->isVisible());
        }
    }

    // A second scan while the changes are up is not taken for a choice: it is refused and said.
    void scanWhileChangesShown_isRefusedAndSaid()
    {
        openTakingCodes();
        ScanInto(edit(), BuildProvisioningCode({{QStringLiteral("Url"), QStringLiteral("http://10.0.0.9:8080")}}));
        QTRY_VERIFY(openWindow("ConfermaConfigurazioneForm"));
        QTRY_COMPARE(QApplication::focusWidget(), openWindow("ConfermaConfigurazioneForm"));

        // The second scan goes to the window that holds focus, the confirmation, which refuses it
        // with a message and stays open.
        ScanIntoFocusedWindow(QStringLiteral("P0001"));

        QCOMPARE(FMessages->texts(),
                 QStringList{QStringLiteral("Codice non letto: prima applicare o annullare quello già letto.")});
        QVERIFY(openWindow("ConfermaConfigurazioneForm"));
        // This test writes no settings file first, so the empty text proves nothing was applied.
        QCOMPARE(FHome->settingsText(), QByteArray());
    }

    // A code is taken whole or not at all: a refused one says why, naming the key at fault, and
    // leaves the file and the address box as they were.
    void refusedCode_saysWhyAndWritesNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reason");
        // good is built by BuildProvisioningCode; the last three rows damage it in different ways
        // and all expect the same cutShort reason.
        const QString good = BuildProvisioningCode({{QStringLiteral("Url"), QStringLiteral("http://10.0.0.9:8080")},
                                                    {QStringLiteral("TerminaleNoCR"), QStringLiteral("1")}});
        // These rows are signed with signedCode, so each fails on its named rule and not on the
        // final check.
        QTest::newRow("unknown prefix")
            << signedCode("WMSTERM-SET1:Url=http://10.0.0.9:8080")
            << QStringLiteral("non è un codice di configurazione del terminale (deve iniziare con \"WMSTERM-CFG1:\")");
        QTest::newRow("unknown version") << signedCode("WMSTERM-CFG2:Url=http://10.0.0.9:8080")
                                         << QStringLiteral("codice di configurazione della versione 2: questo "
                                                           "terminale legge la versione 1");
        QTest::newRow("unknown key") << signedCode("WMSTERM-CFG1:Url=http://10.0.0.9:8080&Colore=blu")
                                     << QStringLiteral("\"Colore\": chiave sconosciuta");
        QTest::newRow("address with a trailing slash") << signedCode("WMSTERM-CFG1:Url=http://10.0.0.9:8080/")
                                                       << QStringLiteral("\"Url\": l'indirizzo non deve finire con \"/\"");
        QTest::newRow("address without scheme")
            << signedCode("WMSTERM-CFG1:Url=10.0.0.9:8080")
            << QStringLiteral("\"Url\": \"10.0.0.9:8080\" non è un indirizzo http:// o https:// completo");
        QTest::newRow("flag other than 0 or 1") << signedCode("WMSTERM-CFG1:SuoniLettura=si")
                                                << QStringLiteral("\"SuoniLettura\": vale 0 o 1, non \"si\"");
        QTest::newRow("time limit out of range") << signedCode("WMSTERM-CFG1:TempoMaxRichiesta=0")
                                                 << QStringLiteral("\"TempoMaxRichiesta\": secondi da 1 a 3600, non \"0\"");
        QTest::newRow("network wait out of range") << signedCode("WMSTERM-CFG1:AttesaRete=601")
                                                   << QStringLiteral("\"AttesaRete\": secondi da 0 a 600, non \"601\"");
        // "%0A" must be decoded into a line break before the value is checked, so an encoded break
        // cannot slip a second key into the file.
        QTest::newRow("line break in a value")
            << signedCode("WMSTERM-CFG1:MorvelWayPrint_Ditta=ALFA%0AUrl=http://altro")
            << QStringLiteral("\"MorvelWayPrint_Ditta\": il valore contiene caratteri di controllo (a capo, "
                              "tabulazione o simili)");
        QTest::newRow("certificate that does not read")
            << signedCode("WMSTERM-CFG1:CertificatoCA=-----BEGIN%20CERTIFICATE-----%0AAAAA%0A-----END%20CERTIFICATE-----")
            << QStringLiteral("\"CertificatoCA\": il certificato nel codice non è leggibile");
        // Utente and Password are refused even next to valid keys, and in either position, as the
        // two rows place them differently.
        const QString noUser =
            QStringLiteral("un codice di configurazione non porta mai utente né password del login");
        QTest::newRow("user") << signedCode("WMSTERM-CFG1:Url=http://10.0.0.9:8080&Utente=mario")
                              << QStringLiteral("\"Utente\": ") + noUser;
        QTest::newRow("password") << signedCode("WMSTERM-CFG1:Password=mario&Url=http://10.0.0.9:8080")
                                  << QStringLiteral("\"Password\": ") + noUser;
        QTest::newRow("repeated key") << signedCode("WMSTERM-CFG1:Url=http://10.0.0.9:8080&Url=http://altro:1")
                                      << QStringLiteral("\"Url\": chiave ripetuta");
        const QString cutShort =
            QStringLiteral("codice incompleto o danneggiato (letto solo in parte?): il controllo finale non corrisponde");
        // Three ways to fail the final check: the last 12 characters cut, only the last check
        // digit cut, and the body changed while keeping the old check.
        QTest::newRow("truncated") << good.first(good.size() - 12) << cutShort;
        QTest::newRow("check cut short") << good.chopped(1) << cutShort;
        QTest::newRow("damaged") << QString(good).replace(QStringLiteral("10.0.0.9"), QStringLiteral("10.0.0.8"))
                                 << cutShort;
    }
    // A refusal must leave everything as before: one message of prefix plus reason, the old
    // address in the box, no confirmation window, the file byte-identical and the form still open.
    void refusedCode_saysWhyAndWritesNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, reason);
        writeSettingsFile(*FHome, setUpByHand);
        openTakingCodes();

        ScanInto(edit(), code);

        QCOMPARE(FMessages->texts(), QStringList{refusedText + reason});
        QCOMPARE(edit()->text(), QStringLiteral("http://vecchio:1"));
        QVERIFY(!openWindow("ConfermaConfigurazioneForm"));
        QCOMPARE(FHome->settingsText(), setUpByHand);
        QVERIFY(FForm->isVisible());
    }

    // From the drawer, without the settings password, a code is not taken, and says so.
    void screenWithoutCodes_refusesOne()
    {
        writeSettingsFile(*FHome, setUpByHand);
        FForm->show();
        // The form built in init is the default one, which accepts no codes; it has no
        // "ButtonLeggiCodice" next to "Salva".
        QVERIFY(!salva()->parentWidget()->findChild<QPushButton *>(QStringLiteral("ButtonLeggiCodice")));

        ScanInto(edit(), BuildProvisioningCode({{QStringLiteral("Url"), QStringLiteral("http://10.0.0.9:8080")}}));

        QCOMPARE(FMessages->texts(), QStringList{QStringLiteral("Codice di configurazione non accettato qui: leggerlo "
                                                                "dalle impostazioni del login (con la password)")});
        QCOMPARE(edit()->text(), QStringLiteral("http://vecchio:1"));
        QVERIFY(!openWindow("ConfermaConfigurazioneForm"));
        QCOMPARE(FHome->settingsText(), setUpByHand);
    }

private:
    // The screen as the first start and the settings password open it.
    void openTakingCodes()
    {
        // Replaces, and so destroys, the form built in init; the callback must be wired again on
        // the new object.
        FForm = std::make_unique<TImpostazioniForm>(nullptr, TCodiciConfigurazione::Accettati);
        FForm->OnImpostazioniCallback = [this] { ++FCallbacks; };
        FForm->show();
        FForm->activateWindow();
        // Scans depend on keyboard focus, so the window must be active before the test scans into
        // it.
        QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    }

    // Each call looks the control up again; a renamed control makes these return nullptr.
    QLineEdit *edit() const { return FForm->findChild<QLineEdit *>(QStringLiteral("EditRestUrl")); }
    QCheckBox *check() const { return FForm->findChild<QCheckBox *>(QStringLiteral("CheckTerminaleNoCR")); }
    QPushButton *salva() const { return FForm->findChild<QPushButton *>(QStringLiteral("ButtonSalva")); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    HttpTimeouts FTimeouts;
    // Declared last among the owned objects, so implicit destruction would release the form before
    // the message box and home; cleanup resets them in that order anyway.
    std::unique_ptr<TImpostazioniForm> FForm;
    int FCallbacks = 0;
};

// Runs each private slot as a test, with init before and cleanup after each one and each data row.
QTEST_MAIN(TestImpostazioniForm)
#include "tst_impostazioniform.moc"
