/*
 * Tests for the main menu window, run as Qt Test private slots. Before each test, init builds a
 * fresh test home, a recording message box and a loopback host, clears the current session and
 * constructs the menu. cleanup tears them down and waits until no top-level window is left. Most
 * tests store an address and/or a session first, then call start(), because showing and activating
 * the menu runs its activation chain: ask for settings, ask for a login, or keep the menu and
 * apply the operator's texts. The tests then touch, click or type on the menu and its drawer, and
 * check the windows opened, the messages recorded, the requests the host received and the current
 * session.
 */
#include "ConfigSection.h"
#include "Controls.h"
#include "Drawer.h"
#include "LoopbackHost.h"
#include "MenuKeys.h"
#include "OpenScreens.h"
#include "OperatorLine.h"
#include "RecordingMessageBox.h"
#include "ScanOutcomes.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TImpostazioniForm.h"
#include "TLoginForm.h"
#include "TMainForm.h"
#include "TIngressoColliForm.h"
#include "TPosizPalletMainForm.h"
#include "TSelezionaDittaForm.h"
#include "TestHome.h"
#include "Touch.h"
#include "UnansweredAddress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The message recorded when no address is stored. Several tests compare recorded texts against
// this, so a change of wording shows up in all of them at once.
const QString missingText = QStringLiteral("Impostazioni mancanti");

// Installs a current session for the given operator, with user id 7 and company D01. Those two
// values come back in the translation request body checked in
// activationWhileLoggedIn_dumpsTextsAndAppliesTable. An empty name gives the "session without user
// name" case, where the menu closes.
void logIn(const QString &utente)
{
    auto session = std::make_shared<TSessione>();
    session->FUserId = 7;
    session->FUtente = utente;
    session->FDitta = QStringLiteral("D01");
    SetCurrentSession(session);
}

} // namespace

// Each test runs between init and cleanup, so no window, session or host answer carries over from
// one test to the next.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    // The menu is constructed last, after the session is cleared, so every test starts with nobody
    // logged in. The host's only answer is an empty translation table; tests that need other
    // answers register them before starting the menu.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        // The host the stored address names: it has no translations for the menu.
        FHost = std::make_unique<LoopbackHost>();
        FHost->answerJson("/user/lingue", "{}");
        ClearCurrentSession();
        FMenu = std::make_unique<TMainForm>();
    }
    void cleanup()
    {
        // The menu goes first, while the host and the message recorder it may still use are alive.
        // The final wait gives deferred deletions time to run, so a window leaked by one test
        // fails that test instead of the next one.
        FMenu.reset();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void controlsCarryTheirNamesTextsAndPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Buttons sit 72 pixels apart, 64 high with an 8-pixel gap: 56 + 72 = 128 for button 2.
        // Drawer entries are 42 high, at uneven steps.
        QTest::addColumn<QRect>("geometry"); // in the menu for buttons, in the drawer for its entries
        QTest::newRow("1") << "Button1IngressoColli" << "1 - INGRESSO COLLI" << QRect(9, 56, 358, 64);
        QTest::newRow("2") << "Button2RiposizColli" << "2 - RIPOSIZ. COLLI" << QRect(9, 128, 358, 64);
        QTest::newRow("3") << "Button3UscitaColli" << "3 - USCITA COLLI" << QRect(9, 200, 358, 64);
        QTest::newRow("4") << "Button4PosizPallet" << "4 - POSIZ. PALLET" << QRect(9, 272, 358, 64);
        QTest::newRow("5") << "Button5Controlli" << "5 - CONTROLLI" << QRect(9, 344, 358, 64);
        QTest::newRow("6") << "Button6Chiudi" << "6 - CHIUDI" << QRect(9, 416, 358, 64);
        QTest::newRow("impostazioni") << "LabelMenuImpostazioni" << "Impostazioni" << QRect(8, 8, 234, 42);
        QTest::newRow("cambio utente") << "LabelMenuCambioUtente" << "Cambio utente" << QRect(8, 58, 234, 42);
        QTest::newRow("cambio ditta") << "LabelMenuCambioDitta" << "Cambio ditta" << QRect(8, 108, 234, 42);
        QTest::newRow("morvelwayprint") << "Label1" << "Impo. MorvelWayPrint" << QRect(8, 152, 234, 42);
        QTest::newRow("localizzazione") << "Label2" << "Localizzazione operatore" << QRect(8, 202, 234, 42);
        QTest::newRow("versione") << "LabelVersione" << "Versione" << QRect(8, 250, 234, 42);
        QTest::newRow("diagnostica") << "LabelMenuDiagnostica" << "Diagnostica" << QRect(8, 300, 234, 42);
    }
    void controlsCarryTheirNamesTextsAndPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        startLoggedIn();
        QWidget *control = controlOf<QWidget>(FMenu.get(), name);
        QVERIFY(control);
        QCOMPARE(control->property("text").toString(), text);
        // Buttons are measured against the menu and drawer entries against the drawer, chosen by
        // whether the control is a QPushButton. Mapping (0,0) gives the control's top-left corner
        // in that frame.
        const QWidget *frame = qobject_cast<QPushButton *>(control) ? static_cast<QWidget *>(FMenu.get()) : drawer();
        QCOMPARE(QRect(control->mapTo(frame, QPoint(0, 0)), control->size()), geometry);
    }

    void headerAndDrawerAtStart()
    {
        startLoggedIn();
        // The menu has a fixed size of 376 by 608. The drawer is 250 wide but starts hidden, and
        // the start-up settings screen exists without being shown.
        QCOMPARE(FMenu->size(), QSize(376, 608));
        QCOMPARE(controlOf<QWidget>(FMenu.get(), QStringLiteral("Header"))->height(), 48);
        QCOMPARE(controlOf<QLabel>(FMenu.get(), QStringLiteral("HeaderLabel"))->text(), QStringLiteral("wmsterm"));
        QWidget *image = controlOf<QWidget>(FMenu.get(), QStringLiteral("ImageMenu"));
        QCOMPARE(image->size(), QSize(38, 38));
        QVERIFY(isTouchable(image));
        QVERIFY(!drawer()->isVisible());
        QCOMPARE(drawer()->width(), 250);
        QVERIFY(FMenu->ImpostazioniForm());
        QVERIFY(!FMenu->ImpostazioniForm()->isVisible());
    }

    // What the menu does each time it becomes the active window.
    void activationChain_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("utente");
        QTest::addColumn<bool>("asksForSettings");
        QTest::addColumn<bool>("menuStays");
        QTest::addColumn<bool>("asksForLogin");

        // The url column only decides whether an address is stored; the value written is always
        // the loopback host's url. A missing address asks for settings even when someone is logged
        // in, so that row also keeps the menu.
        QTest::newRow("no address") << QString() << false << QString() << true << true << false;
        QTest::newRow("no address, logged in") << QString() << true << QStringLiteral("mario") << true << true << false;
        QTest::newRow("nobody logged in") << QStringLiteral("http://h:1") << false << QString() << false << true << true;
        QTest::newRow("logged in") << QStringLiteral("http://h:1") << true << QStringLiteral("mario") << false << true
                                   << false;
        QTest::newRow("session without user name")
            << QStringLiteral("http://h:1") << true << QString() << false << false << false;
    }
    void activationChain()
    {
        QFETCH(QString, url);
        QFETCH(bool, loggedIn);
        QFETCH(QString, utente);
        QFETCH(bool, asksForSettings);
        QFETCH(bool, menuStays);
        QFETCH(bool, asksForLogin);
        // Stores the host's own address, so later requests reach the loopback host.
        if (!url.isEmpty())
            WriteSetting(QStringLiteral("Url"), FHost->url());
        if (loggedIn)
            logIn(utente);
        QList<int> screensWhileMessageUp;
        // Records how many settings screens are open at the moment each message appears. A result
        // of {0} proves the message comes before the settings screen opens.
        FMessages->whileShown = [&](QWidget *, const QString &) { screensWhileMessageUp << openSettingsScreens().size(); };

        start();

        // The branches are checked in this order because the "no address, logged in" row sets both
        // asksForSettings and menuStays. The settings check must win.
        if (asksForSettings) {
            QTRY_COMPARE(openSettingsScreens().size(), 1);
            QCOMPARE(FMessages->texts(), QStringList{missingText});
            QCOMPARE(screensWhileMessageUp, QList<int>{0});
            // The screen the chain opens starts with an empty address field, and it is a different
            // object from the settings screen made at start-up.
            QCOMPARE(openSettingsScreens().constFirst()->findChild<QLineEdit *>(QStringLiteral("EditRestUrl"))->text(),
                     QString());
            QVERIFY(openSettingsScreens().constFirst() != FMenu->ImpostazioniForm());
            QVERIFY(openLoginScreens().isEmpty());
        } else if (asksForLogin) {
            QTRY_COMPARE(openLoginScreens().size(), 1);
            QVERIFY(openLoginScreens().constFirst()->isActiveWindow());
            QVERIFY(FMessages->texts().isEmpty());
            QVERIFY(openSettingsScreens().isEmpty());
        } else if (menuStays) {
            QTRY_VERIFY(FMenu->isActiveWindow());
            QVERIFY(FMessages->texts().isEmpty());
            QVERIFY(openSettingsScreens().isEmpty());
            QVERIFY(openLoginScreens().isEmpty());
        } else {
            QTRY_VERIFY(!FMenu->isVisible());
            QVERIFY(!CurrentSession());
        }
        // Whatever the branch, the menu's visibility must match the menuStays column.
        QCOMPARE(FMenu->isVisible(), menuStays);
    }

    void closingSettingsWithoutSaving_asksAgain()
    {
        start();
        QTRY_COMPARE(openSettingsScreens().size(), 1);
        QPointer<TImpostazioniForm> first = openSettingsScreens().constFirst();
        QList<int> screensWhileMessageUp;
        FMessages->whileShown = [&](QWidget *, const QString &) { screensWhileMessageUp << openSettingsScreens().size(); };

        // Closing without saving records the missing-settings text a second time. While that
        // message is up no settings screen is open, and afterwards exactly one new screen appears.
        // The settings file stays empty.
        first->close();

        // The QPointer turns null only when the closed screen is deleted, not just hidden.
        QTRY_VERIFY(!first);
        QCOMPARE(FMessages->texts(), QStringList({missingText, missingText}));
        QCOMPARE(screensWhileMessageUp, QList<int>{0});
        QCOMPARE(openSettingsScreens().size(), 1);
        QCOMPARE(FHome->settingsText(), QByteArray());
    }

    // A settings file saved as UTF-16 by a text editor holds an address nobody can read: the
    // message names the file instead of calling the settings missing, and saving an address
    // starts a new file while the old one is kept beside it.
    void unreadableSettingsFile_namedThenReplacedKeepingTheOld()
    {
        // Writes the FF FE byte-order mark followed by the text's UTF-16 code units, in the host's
        // byte order. 31 characters times 2 bytes gives 62 bytes, which leaves out the literal's
        // terminating zero.
        const QByteArray utf16 = QByteArray("\xFF\xFE", 2)
                                 + QByteArray(reinterpret_cast<const char *>(u"[CONFIG]\r\nUrl=http://wms:8080\r\n"),
                                              31 * 2);
        // The test home's folder may not exist yet, so it is created before the file is written.
        QDir().mkpath(QFileInfo(FHome->settingsFile()).absolutePath());
        QFile file(FHome->settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(utf16);
        file.close();
        start();
        QTRY_COMPARE(openSettingsScreens().size(), 1);
        QCOMPARE(FMessages->texts().size(), 1);
        const QString message = FMessages->texts().constFirst();
        // The single message must differ from the missing-settings text and must contain the
        // settings file's path. On failure the message itself is printed.
        QVERIFY2(message != missingText && message.contains(FHome->settingsFile()), qPrintable(message));
        TImpostazioniForm *settings = openSettingsScreens().constFirst();
        QTest::keyClicks(settings->findChild<QLineEdit *>(QStringLiteral("EditRestUrl")), QStringLiteral("http://wms:8080"));

        TOUCH(settings->findChild<QPushButton *>(QStringLiteral("ButtonSalva")));
        AnswerUnansweredAddress();

        QTRY_VERIFY(openSettingsScreens().isEmpty());
        // After saving, the file holds the typed address, readable again as a plain settings
        // section.
        QCOMPARE(ConfigSection(FHome->settingsText()).value(QStringLiteral("Url")), QStringLiteral("http://wms:8080"));
        // The unreadable file survives under the same name plus the suffix ".illeggibile", byte
        // for byte.
        QFile kept(FHome->settingsFile() + QStringLiteral(".illeggibile"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), utf16);
    }

    void savingAnAddress_endsTheQuestions()
    {
        start();
        QTRY_COMPARE(openSettingsScreens().size(), 1);
        TImpostazioniForm *settings = openSettingsScreens().constFirst();
        QTest::keyClicks(settings->findChild<QLineEdit *>(QStringLiteral("EditRestUrl")), QStringLiteral("http://wms:8080"));

        TOUCH(settings->findChild<QPushButton *>(QStringLiteral("ButtonSalva")));
        AnswerUnansweredAddress();

        QTRY_VERIFY(openSettingsScreens().isEmpty());
        QCOMPARE(ConfigSection(FHome->settingsText()).value(QStringLiteral("Url")), QStringLiteral("http://wms:8080"));
        // Two messages in order: the missing-settings text, then the confirmation that the
        // settings were saved.
        QCOMPARE(FMessages->texts(),
                 QStringList({missingText,
                              QStringLiteral("Impostazioni salvate. Consigliato riavviare app se già loggati.")}));
        QVERIFY(FMenu->isVisible());
        // Nobody is logged in yet.
        QCOMPARE(openLoginScreens().size(), 1);
    }

    // The platform hands the activation back to the menu while the blocking message box closes:
    // that must not start a second round of questions.
    void activationDuringMessage_doesNotRepeatChain()
    {
        // Only while the first message is up, a WindowActivate event is delivered straight to the
        // menu. If that event started the chain again, a second message or a second settings
        // screen would appear.
        FMessages->whileShown = [this](QWidget *, const QString &) {
            if (FMessages->texts().size() == 1) {
                QEvent activate(QEvent::WindowActivate);
                QApplication::sendEvent(FMenu.get(), &activate);
            }
        };

        start();

        QTRY_COMPARE(openSettingsScreens().size(), 1);
        QCOMPARE(FMessages->texts(), QStringList{missingText});
    }

    // Closing the application closes the settings screen the chain was waiting for; that close
    // must not ask for the settings again.
    void closingMenu_settingsClosedAfterDoNotAskAgain()
    {
        start();
        QTRY_COMPARE(openSettingsScreens().size(), 1);

        // The menu is closed before the settings screen it was waiting for. Only the first message
        // may then be recorded, meaning the later close does not restart the chain.
        FMenu->close();
        openSettingsScreens().constFirst()->close();

        QTRY_VERIFY(openSettingsScreens().isEmpty());
        QCOMPARE(FMessages->texts(), QStringList{missingText});
    }

    void closingMenu_endsSession_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("touch 6 - CHIUDI") << QStringLiteral("touch");
        QTest::newRow("key 6") << QStringLiteral("key");
        QTest::newRow("key 6, button hidden") << QStringLiteral("key hidden");
        QTest::newRow("window closed") << QStringLiteral("close");
    }
    void closingMenu_endsSession()
    {
        QFETCH(QString, how);
        startLoggedIn();
        auto *chiudi = controlOf<QPushButton>(FMenu.get(), QStringLiteral("Button6Chiudi"));

        if (how == u"touch") {
            TOUCH(chiudi);
        } else if (how == u"close") {
            FMenu->close();
        } else {
            // The "key hidden" row hides the button before pressing 6, so the key must end the
            // session without relying on the button's visibility. The "key" row leaves it visible.
            chiudi->setVisible(how == u"key");
            QTest::keyClicks(focusedControl(), QStringLiteral("6"));
        }

        // Every way of closing must hide the menu and clear the current session.
        QTRY_VERIFY(!FMenu->isVisible());
        QVERIFY(!CurrentSession());
    }

    // Each activation writes the menu's texts beside the executable, for the host's tables, and
    // then applies the operator's table.
    void activationWhileLoggedIn_dumpsTextsAndAppliesTable()
    {
        // The dump is written beside the executable. It is removed first so the check can only
        // read a file written during this run.
        const QString dump = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lingue_1_MainForm.csv"));
        QFile::remove(dump);
        // The translation answer carries one text, for Button4PosizPallet. The last check expects
        // that text on the button.
        FHost->answerJson("/user/lingue",
                          "{\"Lingua1\":2,\"Lingua2\":1,\"Lingue\":[{\"ComponentName\":\"Button4PosizPallet\","
                          "\"CodiceLingua\":2,\"Testo\":\"4 - PALLET POSITION\"}]}");

        startLoggedIn();

        QFile file(dump);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The dump has a header line, then one row per control: 14 rows, the header label, six
        // buttons and seven drawer entries. Each row has the fields 532;1;name;1;text and an empty
        // note. The two empty strings at the end mean two newline characters follow the last row.
        QCOMPARE(QString::fromUtf8(file.readAll()).split(u'\n'),
                 QStringList({"CodiceProgetto;CodiceSituazione;ComponentName;CodiceLingua;Testo;Note",
                              "532;1;HeaderLabel;1;wmsterm;",
                              "532;1;Button1IngressoColli;1;1 - INGRESSO COLLI;",
                              "532;1;Button2RiposizColli;1;2 - RIPOSIZ. COLLI;",
                              "532;1;Button3UscitaColli;1;3 - USCITA COLLI;",
                              "532;1;Button4PosizPallet;1;4 - POSIZ. PALLET;",
                              "532;1;Button5Controlli;1;5 - CONTROLLI;",
                              "532;1;Button6Chiudi;1;6 - CHIUDI;",
                              "532;1;LabelMenuImpostazioni;1;Impostazioni;",
                              "532;1;LabelMenuCambioUtente;1;Cambio utente;",
                              "532;1;LabelMenuCambioDitta;1;Cambio ditta;",
                              "532;1;Label1;1;Impo. MorvelWayPrint;",
                              "532;1;Label2;1;Localizzazione operatore;",
                              "532;1;LabelVersione;1;Versione;",
                              "532;1;LabelMenuDiagnostica;1;Diagnostica;",
                              "",
                              ""}));
        const auto requests = FHost->requests();
        // Only one request reaches the host: the translation request. Its body repeats 532 and 1
        // from the dump and adds user id 7 and company D01, the values set by logIn.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].body, QByteArray("{\"Progetto\":532,\"Situazione\":1,\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(controlOf<QPushButton>(FMenu.get(), QStringLiteral("Button4PosizPallet"))->text(),
                 QStringLiteral("4 - PALLET POSITION"));
    }

    void key4_opensPalletPositioningWithFocusInPalletEdit()
    {
        startLoggedIn();

        // The key goes to whichever control has focus, or to the menu itself when nothing has
        // focus.
        QTest::keyClick(focusedControl(), Qt::Key_4);

        QTRY_COMPARE(openScreens<TPosizPalletMainForm>().size(), 1);
        const QList<TPosizPalletMainForm *> screens = openScreens<TPosizPalletMainForm>();
        QTRY_VERIFY(screens.constFirst()->isActiveWindow());
        // The new screen must be active and must put the focus in its pallet field.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EditPallet"));
    }

    // Entry 1, by touch or key, opens a new goods-in menu each time.
    void entry1_opensANewGoodsInMenuEachTime()
    {
        // The path /user/pulsanti is answered with status 1 and empty rules before any sub-menu
        // opens.
        FHost->answerJson("/user/pulsanti", "{\"Status\":\"1\",\"Regole\":\"\"}");
        startLoggedIn();

        QTest::keyClick(focusedControl(), Qt::Key_1);
        QTRY_COMPARE(openScreens<TIngressoColliForm>().size(), 1);
        // The second opening uses a mouse click on the button rather than a touch. Both routes
        // must give separate screens.
        QTest::mouseClick(controlOf<QPushButton>(FMenu.get(), QStringLiteral("Button1IngressoColli")), Qt::LeftButton);

        const QList<TIngressoColliForm *> menus = openScreens<TIngressoColliForm>();
        QCOMPARE(menus.size(), 2);
        QVERIFY(menus[0] != menus[1]);
        QCOMPARE(menus.constFirst()->windowTitle(), QStringLiteral("Ingresso colli"));
    }

    // Each numbered entry opens its sub-menu, by key as by touch; entry 5 keeps only the checks
    // menu it opened last.
    void entries_openTheirMenus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("openAfterBoth");
        // The last column counts visible screens after a key press and a click. Entries 1 to 3
        // keep both screens; entry 5 keeps one, because the second replaces the first.
        QTest::newRow("1 goods in") << int(Qt::Key_1) << "Button1IngressoColli" << "IngressoColliForm" << 2;
        QTest::newRow("2 repositioning") << int(Qt::Key_2) << "Button2RiposizColli" << "RiposizColliForm" << 2;
        QTest::newRow("3 goods out") << int(Qt::Key_3) << "Button3UscitaColli" << "UscitaColliForm" << 2;
        QTest::newRow("5 checks") << int(Qt::Key_5) << "Button5Controlli" << "ControlliColliForm" << 1;
    }
    void entries_openTheirMenus()
    {
        QFETCH(int, key);
        QFETCH(QString, button);
        QFETCH(QString, menu);
        QFETCH(int, openAfterBoth);
        FHost->answerJson("/user/pulsanti", "{\"Status\":\"1\",\"Regole\":\"\"}");
        startLoggedIn();
        // Counts visible top-level windows with the sub-menu's object name. Each match adds 1,
        // since the bool converts to 0 or 1.
        const auto openMenus = [&menu] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                n += w->objectName() == menu && w->isVisible();
            return n;
        };

        QTest::keyClick(focusedControl(), Qt::Key(key));
        QTRY_COMPARE(openMenus(), 1);
        QTest::mouseClick(controlOf<QPushButton>(FMenu.get(), button), Qt::LeftButton);
        QTRY_COMPARE(openMenus(), openAfterBoth);
    }

    // "Impo. MorvelWayPrint" keeps one print settings screen, the one opened last, and leaves
    // the drawer open.
    void printSettings_replacesTheScreenOpenedBefore()
    {
        startLoggedIn();
        openDrawer();
        // This local lambda hides the member template of the same name inside this test. It
        // collects visible windows named LabrixImpostazioniForm.
        const auto openScreens = [] {
            QList<QWidget *> open;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == u"LabrixImpostazioniForm" && w->isVisible())
                    open.append(w);
            return open;
        };

        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("Label1")));
        QTRY_COMPARE(openScreens().size(), 1);
        const QPointer<QWidget> first = openScreens().constFirst();
        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("Label1")));

        // The first screen must be deleted, not just covered, and one screen remains. The drawer
        // stays open, unlike the other drawer entries.
        QTRY_VERIFY(!first);
        QCOMPARE(openScreens().size(), 1);
        QVERIFY(drawer()->isVisible());
    }

    // A key held down sends repeats: one screen opens, not one per repeat.
    void heldKey4_opensOnePositioningScreen()
    {
        startLoggedIn();
        QWidget *target = focusedControl();

        // One real press followed by three auto-repeats, all sent straight to the focused control
        // with no release in between.
        for (bool autoRepeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"), autoRepeat);
            QApplication::sendEvent(target, &press);
        }

        QTRY_COMPARE(openScreens<TPosizPalletMainForm>().size(), 1);
        QTRY_VERIFY(MenuKeysTaken(FMenu.get()));
        // The count is checked again once MenuKeysTaken holds, so a repeat handled late would show
        // up as a second screen.
        QCOMPARE(openScreens<TPosizPalletMainForm>().size(), 1);
    }

    void otherKeys_areIgnored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("7") << QStringLiteral("7");
        QTest::newRow("letter") << QStringLiteral("c");
        // A code whose characters include no digit from 1 to 6, so none of them matches an entry.
        QTest::newRow("code without 1 to 6") << QStringLiteral("P0078990");
    }
    void otherKeys_areIgnored()
    {
        QFETCH(QString, typed);
        startLoggedIn();
        const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();

        QTest::keyClicks(focusedControl(), typed);
        QTRY_VERIFY(MenuKeysTaken(FMenu.get()));

        QVERIFY(FMenu->isVisible());
        QVERIFY(CurrentSession());
        QVERIFY(FMessages->texts().isEmpty());
        // The list of top-level windows must be unchanged, in the same order, after typing.
        QCOMPARE(QApplication::topLevelWidgets(), windowsBefore);
    }

    // A code scanned at a menu comes as a burst of keys, often ending in Enter: none of its
    // digits runs an entry, nothing goes to the host, and the scan is refused. A key pressed
    // alone afterwards opens its entry.
    void codeScannedAtMenu_opensNothingAndIsRefused_data()
    {
        QTest::addColumn<QString>("entry"); // the main menu's entry that opens the menu; empty: the main menu
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("opens");
        // For each menu: the main-menu button that opens it (empty for the main menu), the single
        // key pressed after the scan, and the object name of the window that key must open.
        const struct
        {
            const char *name;
            const char *entry;
            char key;
            const char *opens;
        } menus[] = {
            {"main menu", "", '4', "PosizPalletMainForm"},
            {"goods in", "Button1IngressoColli", '1', "InColliClassPForm"},
            {"goods out", "Button3UscitaColli", '1', "UscitaCartoniMainForm"},
        };
        // Three menus times five codes times two endings, minus the one-character code without
        // Enter, gives 9 rows per menu and 27 in all. A lone "5" without Enter would be an
        // ordinary key press, not a scan.
        for (const auto &menu : menus)
            for (const char *code : {"DDT3002", "P1001", "41", "A1", "5"})
                for (const bool enter : {false, true})
                    if (enter || qstrlen(code) > 1)
                        QTest::addRow("%s, %s%s", menu.name, code, enter ? " and Enter" : "")
                            << QString::fromLatin1(menu.entry) << QString::fromLatin1(code) << enter << menu.key
                            << QString::fromLatin1(menu.opens);
    }
    void codeScannedAtMenu_opensNothingAndIsRefused()
    {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QFETCH(bool, enter);
        QFETCH(char, key);
        QFETCH(QString, opens);
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        startLoggedIn();
        QWidget *menu = FMenu.get();
        // For a sub-menu, its entry is touched first. The test waits for a different active window
        // and uses that window as the menu under test.
        if (!entry.isEmpty()) {
            TOUCH(controlOf<QPushButton>(FMenu.get(), entry));
            QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != FMenu.get());
            menu = QApplication::activeWindow();
        }
        QWidget *target = menu->focusWidget() ? menu->focusWidget() : menu;
        const QSet<QWidget *> windowsBefore = visibleWindows();
        // Requests made while logging in or opening the sub-menu are cleared, so the count checked
        // later covers only the scan.
        FHost->clearRequests();
        // Created before the scan, so that the outcomes it holds belong to this scan alone.
        const ScanOutcomes outcomes;

        QTest::keyClicks(target, code);
        if (enter)
            QTest::keyClick(target, Qt::Key_Return);
        QTRY_VERIFY(MenuKeysTaken(menu));

        // Exactly one outcome, Refused, for the whole burst, including its Enter.
        QCOMPARE(outcomes.outcomes(), QList<ScanOutcome>{ScanOutcome::Refused});
        QCOMPARE(visibleWindows(), windowsBefore);
        QCOMPARE(FHost->requestCount(), 0);
        QVERIFY(FMessages->texts().isEmpty());

        // After the scan, one single key opens exactly one new window, with the expected object
        // name. No second scan outcome is recorded.
        PressMenuKey(target, key);
        QTRY_COMPARE(visibleWindows().size(), windowsBefore.size() + 1);
        QCOMPARE((*(visibleWindows() - windowsBefore).cbegin())->objectName(), opens);
        QCOMPARE(outcomes.outcomes(), QList<ScanOutcome>{ScanOutcome::Refused});
    }

    void versione_showsVersionText()
    {
        startLoggedIn();
        openDrawer();

        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("LabelVersione")));

        // The version appears as a message, and touching the entry closes the drawer.
        QCOMPARE(FMessages->texts(), QStringList{QStringLiteral("D11 - 29/10/2025 - 1")});
        QTRY_VERIFY(!drawer()->isVisible());
    }

    void diagnostica_opensDiagnosticsWithKeysInScannerTest()
    {
        startLoggedIn();
        openDrawer();

        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("LabelMenuDiagnostica")));

        QTRY_VERIFY(!drawer()->isVisible());
        // The diagnostics screen is looked up among the menu's children, not among top-level
        // windows. Its ScannerTest control must hold the focus once the screen is active.
        auto *form = FMenu->findChild<QWidget *>(QStringLiteral("DiagnosticaForm"));
        QVERIFY(form && form->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(QApplication::focusWidget(), form->findChild<QWidget *>(QStringLiteral("ScannerTest")));
    }

    void cambioUtente_logsOutAndShowsLoginAtOnce()
    {
        startLoggedIn();
        openDrawer();

        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("LabelMenuCambioUtente")));

        // These checks come right after the touch, without waiting. The session is cleared and the
        // login screen is open synchronously, while the drawer only closes later.
        QVERIFY(!CurrentSession());
        QCOMPARE(openLoginScreens().size(), 1);
        QTRY_VERIFY(!drawer()->isVisible());
        QVERIFY(FMenu->isVisible());
        QVERIFY(FMessages->texts().isEmpty());
    }

    // The login screen the chain opened runs the chain again when it closes: after a login the
    // menu is the operator's, without one a new login screen comes up.
    void loginScreenClosing_runsChainAgain_data()
    {
        QTest::addColumn<bool>("logsIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("closed without logging in") << false;
    }
    void loginScreenClosing_runsChainAgain()
    {
        QFETCH(bool, logsIn);
        // A separate host, local to this test, answers the login and the translations. Its address
        // replaces the one pointing at the shared host.
        LoopbackHost host;
        host.answerJson("/user/login", R"({"Status":"1","UserId":42,"Ditta":"D01"})");
        host.answerJson("/user/lingue", "{}");
        WriteSetting(QStringLiteral("Url"), host.url());
        start();
        QTRY_COMPARE(openLoginScreens().size(), 1);
        QPointer<TLoginForm> login = openLoginScreens().constFirst();
        // The login screen opened by the chain is a child of the menu.
        QVERIFY(login->parent() == FMenu.get());

        if (logsIn) {
            QTest::keyClicks(controlOf<QLineEdit>(login, QStringLiteral("EditUtente")), QStringLiteral("mario"));
            QTest::keyClicks(controlOf<QLineEdit>(login, QStringLiteral("EditPassword")), QStringLiteral("segreta"));
            TOUCH(controlOf<QPushButton>(login, QStringLiteral("ButtonLogin")));
        } else {
            login->close();
        }

        // In both cases the waited-for login screen is deleted. Afterwards a login leaves a named
        // session and no login screen; closing without logging in opens a fresh login screen and
        // sends no request.
        QTRY_VERIFY(!login);
        if (logsIn) {
            QVERIFY(openLoginScreens().isEmpty());
            QCOMPARE(CurrentSession()->FUtente, QStringLiteral("mario"));
            // The first request the host received is the login itself.
            QCOMPARE(host.requests().constFirst().target, QByteArray("/user/login"));
            // The menu becomes the active window again, and asks for nothing.
            FMenu->activateWindow();
            QTRY_VERIFY(FMenu->isActiveWindow());
            QVERIFY(openLoginScreens().isEmpty());
        } else {
            QCOMPARE(openLoginScreens().size(), 1);
            QVERIFY(!CurrentSession());
            QCOMPARE(host.requestCount(), 0);
        }
        QVERIFY(FMessages->texts().isEmpty());
    }

    // "Esci" ends the application: every window closes, and no new login screen comes up on
    // the way out.
    void esciOnLoginScreen_endsApplication()
    {
        WriteSetting(QStringLiteral("Url"), FHost->url());
        start();
        QTRY_COMPARE(openLoginScreens().size(), 1);
        TLoginForm *login = openLoginScreens().constFirst();
        QPushButton *esci = controlOf<QPushButton>(login, QStringLiteral("ButtonChiudi"));
        // The touch is queued, so it runs only once the event loop below has started.
        QTimer::singleShot(0, esci, [esci] { touchAt(esci->window(), esci->mapTo(esci->window(), esci->rect().center())); });
        // Only a guard: an application that never ends fails here instead of hanging.
        QTimer::singleShot(10000, FMenu.get(), [] { QCoreApplication::exit(1); });
        LoginScreensShown shown;

        // The event loop must end on its own with exit code 0. The 10-second guard would end it
        // with 1.
        QCOMPARE(QCoreApplication::exec(), 0);

        // No login screen may be shown while the application shuts down.
        QCOMPARE(shown.count, 0);
        QVERIFY(openLoginScreens().isEmpty());
        QVERIFY(!FMenu->isVisible());
        QVERIFY(!CurrentSession());
    }

    // Behind the gear of the login screen is the settings screen made at start-up, and closing
    // it leaves the login screen waiting.
    void loginScreenGear_showsStartupSettingsScreen()
    {
        WriteSetting(QStringLiteral("Url"), FHost->url());
        start();
        QTRY_COMPARE(openLoginScreens().size(), 1);
        TLoginForm *login = openLoginScreens().constFirst();

        TOUCH(controlOf<QWidget>(login, QStringLiteral("ImageSettings")));
        // The gear first asks for text in an input dialog. Confirming it shows the menu's start-up
        // settings screen, which must be the only settings screen open.
        QTRY_COMPARE(openScreens<QInputDialog>().size(), 1);
        QInputDialog *query = openScreens<QInputDialog>().constFirst();
        QTest::keyClicks(query->findChild<QLineEdit *>(), QStringLiteral("pinoqudrax"));
        TOUCH(query->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));

        QTRY_COMPARE(openSettingsScreens(), QList<TImpostazioniForm *>{FMenu->ImpostazioniForm()});
        // Closing that settings screen leaves the original login screen as the only login screen,
        // and records no message.
        FMenu->ImpostazioniForm()->close();
        QCOMPARE(openLoginScreens(), QList<TLoginForm *>{login});
        QVERIFY(openSettingsScreens().isEmpty());
        QVERIFY(FMessages->texts().isEmpty());
    }

    void companyEntries_openNewCompanySelection_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Cambio ditta") << QStringLiteral("LabelMenuCambioDitta");
        QTest::newRow("Localizzazione operatore") << QStringLiteral("Label2");
    }
    void companyEntries_openNewCompanySelection()
    {
        QFETCH(QString, entry);
        LoopbackHost host;
        host.answerJson("/user/ditte", R"({"Status":"1","Ditte":["D01","D02"]})");
        host.answerJson("/user/lingue", "{}");
        WriteSetting(QStringLiteral("Url"), host.url());
        logIn(QStringLiteral("mario"));
        start();
        QTRY_VERIFY(FMenu->isActiveWindow());
        openDrawer();

        TOUCH(controlOf<QWidget>(FMenu.get(), entry));

        // The selection screen and its two companies are checked right after the touch, without
        // waiting. Only the drawer's closing needs a wait.
        QCOMPARE(openScreens<TSelezionaDittaForm>().size(), 1);
        QPointer<TSelezionaDittaForm> selection = openScreens<TSelezionaDittaForm>().constFirst();
        QCOMPARE(controlOf<QListWidget>(selection, QStringLiteral("ListBoxDitte"))->count(), 2);
        QTRY_VERIFY(!drawer()->isVisible());
        TOUCH(controlOf<QPushButton>(selection, QStringLiteral("ButtonChiudi")));
        // Closing the selection deletes it, and the menu stays visible.
        QTRY_VERIFY(!selection);
        QVERIFY(FMenu->isVisible());
    }

    // The header says whose session it is: the operator and the company, read anew on a change
    // of company or of operator.
    void header_showsOperatorAndCompany()
    {
        LoopbackHost host;
        host.answerJson("/user/ditte", R"({"Status":"1","Ditte":["D01","D02"]})");
        host.answerJson("/user/settaDitta", R"({"Status":"1"})");
        host.answerJson("/user/lingue", "{}");
        WriteSetting(QStringLiteral("Url"), host.url());
        logIn(QStringLiteral("mario"));
        start();
        QTRY_VERIFY(FMenu->isActiveWindow());
        const auto *line = controlOf<OperatorLine>(FMenu.get(), QStringLiteral("LabelOperatore"));
        QVERIFY(line->isVisible());
        // The operator line shows the operator and the company joined by " · ". It sits entirely
        // inside the header's height.
        QCOMPARE(line->text(), QStringLiteral("mario · D01"));
        QVERIFY(line->geometry().bottom() < controlOf<QWidget>(FMenu.get(), QStringLiteral("Header"))->height());

        openDrawer();
        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("LabelMenuCambioDitta")));
        QPointer<TSelezionaDittaForm> selection = openScreens<TSelezionaDittaForm>().constFirst();
        auto *list = controlOf<QListWidget>(selection, QStringLiteral("ListBoxDitte"));
        QTRY_COMPARE(list->count(), 2);
        // Row 1 is the second company, D02. The host confirms the change through /user/settaDitta,
        // a message is recorded and the line follows.
        list->setCurrentRow(1);
        TOUCH(controlOf<QPushButton>(selection, QStringLiteral("ButtonSeleziona")));
        QTRY_VERIFY(!selection || !selection->isVisible());
        QCOMPARE(FMessages->texts(), QStringList{QStringLiteral("Ditta selezionata correttamente")});
        QTRY_COMPARE(line->text(), QStringLiteral("mario · D02"));

        QTRY_VERIFY(!drawer()->isVisible());
        openDrawer();
        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("LabelMenuCambioUtente")));
        // Changing operator hides the line at once. Logging in again shows the new operator with
        // the company from logIn, with no wait.
        QVERIFY(!line->isVisible());
        logIn(QStringLiteral("john"));
        QCOMPARE(line->text(), QStringLiteral("john · D01"));
    }

    // A name longer than the header is cut, and shown whole as the tooltip: the menu keeps the
    // screen's width.
    void header_longCompanyIsCut()
    {
        // This session has a name and a long company but no user id. It is installed directly
        // rather than through logIn.
        auto session = std::make_shared<TSessione>();
        session->FUtente = QStringLiteral("mario");
        session->FDitta = QStringLiteral("GAMMA LOGISTICA INTEGRATA MAGAZZINI GENERALI DEL NORD S.P.A.");
        SetCurrentSession(session);
        WriteSetting(QStringLiteral("Url"), FHost->url());
        start();
        QTRY_VERIFY(FMenu->isActiveWindow());
        const auto *line = controlOf<OperatorLine>(FMenu.get(), QStringLiteral("LabelOperatore"));
        // The tooltip holds the whole, uncut text.
        QTRY_COMPARE(line->toolTip(), QStringLiteral("mario · ") + session->FDitta);
        // The long text must not raise the menu's minimum width past 376, and the line stays
        // inside the menu's rectangle.
        QVERIFY(FMenu->minimumSizeHint().width() <= 376);
        QCOMPARE(FMenu->width(), 376);
        QVERIFY(FMenu->rect().contains(QRect(line->mapTo(FMenu.get(), QPoint()), line->size())));
    }

    void impostazioni_opensNewSettingsScreen()
    {
        startLoggedIn();
        openDrawer();

        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("LabelMenuImpostazioni")));

        QTRY_COMPARE(openSettingsScreens().size(), 1);
        TImpostazioniForm *settings = openSettingsScreens().constFirst();
        // Touching Impostazioni opens a new settings screen, not the start-up one. Its address
        // field is filled with the stored address.
        QVERIFY(settings != FMenu->ImpostazioniForm());
        QCOMPARE(settings->findChild<QLineEdit *>(QStringLiteral("EditRestUrl"))->text(), FHost->url());
        QTRY_VERIFY(!drawer()->isVisible());
        QVERIFY(FMessages->texts().isEmpty());
    }

    void touchBesideDrawer_closesIt()
    {
        startLoggedIn();
        openDrawer();
        // (320, 440) lies right of the 250-wide drawer and inside button 6's rectangle, which
        // spans x 9–367 and y 416–480. The menu staying visible shows the touch only closed the
        // drawer.
        touchAt(FMenu.get(), QPoint(320, 440)); // over "6 - CHIUDI", beside the drawer
        QTRY_VERIFY(!drawer()->isVisible());
        QVERIFY(FMenu->isVisible());
    }

private:
    // The menu comes up and becomes the active window, as at start-up.
    void start()
    {
        // Activation runs the chain, so any address or session a test needs must be stored before
        // this call.
        FMenu->show();
        FMenu->activateWindow();
    }
    // Started with an address stored and an operator logged in: the chain asks for nothing.
    void startLoggedIn()
    {
        WriteSetting(QStringLiteral("Url"), FHost->url());
        logIn(QStringLiteral("mario"));
        start();
        // An active menu means the chain kept it, with no settings or login screen in front.
        QTRY_VERIFY(FMenu->isActiveWindow());
    }
    void openDrawer()
    {
        TOUCH(controlOf<QWidget>(FMenu.get(), QStringLiteral("ImageMenu")));
        // The drawer counts as open once its left edge has reached x 0.
        QTRY_COMPARE(drawer()->x(), 0);
    }
    // The windows visible now, as a set, so tests can diff before and after.
    static QSet<QWidget *> visibleWindows()
    {
        QSet<QWidget *> visible;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visible.insert(w);
        return visible;
    }
    // Looks the drawer up by the object name mvMain inside the menu.
    Drawer *drawer() const { return controlOf<Drawer>(FMenu.get(), QStringLiteral("mvMain")); }
    QWidget *focusedControl() const
    {
        // Key tests send to this control, so keys reach the menu even when nothing inside it has
        // focus.
        return FMenu->focusWidget() ? FMenu->focusWidget() : FMenu.get();
    }

    // All four are created in init and reset in cleanup. The menu is declared last, so it is built
    // after the others.
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    std::unique_ptr<TMainForm> FMenu;
};

// Creates the QApplication and runs every private slot as a test, with init before and cleanup
// after each one. Each _data slot supplies the rows for the test of the same name.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
