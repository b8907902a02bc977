/*
 * Checks the repositioning menu form against a loopback host. Each case gets a fresh home, a
 * recording message box and a host primed with an empty texts answer and one button rule, then
 * logs in for company D01. Cleanup tears all of it down and waits until no top-level window is
 * left. The menu is opened without a parent and tracked through a QPointer, so a case can tell
 * whether a key left it open, hid it or deleted it. The last case builds the main form instead and
 * counts the menus its key 2 opens.
 */
#include "LoopbackHost.h"
#include "MenuKeys.h"
#include "RecordingMessageBox.h"
#include "SettingsStore.h"
#include "TMainForm.h"
#include "TRiposizColliForm.h"
#include "TRiposizColliMainForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Only visible top-level widgets of type Form are counted, so a screen that was closed or hidden
// no longer adds to the totals the cases compare.
template <class Form>
QList<Form *> openScreens()
{
    QList<Form *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(w); form && form->isVisible())
            open.append(form);
    return open;
}

} // namespace

// The repositioning menu: its entries by touch and by key, its texts and the host's rules, and
// the main menu's entry 2 that opens it.
class TestRiposizColliForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        // An empty object as the texts answer; entriesInOrder still expects the labels "1 -
        // Riposiz. Colli" to "4 - Chiudi", so none of them is replaced.
        FHost->answerJson("/user/lingue", "{}");
        // The single rule names both colli buttons; showLoadsTextsThenRules expects both hidden
        // after it is applied, while the cartoni button stays shown.
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":"SCELTAPOSIZCOLLI=BUTTONSCELTAPOSCOLLI,{BUTTONSCELTAPKCOLLI},{BUTTONSCELTAPOSCOLLI};"})");
        // The screens read the host address from the settings, so this must be written before any
        // menu is opened.
        WriteSetting(QStringLiteral("Url"), FHost->url());
        // The request bodies checked later carry UtenteId 7 and Ditta "D01" from this session.
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // Deleting a null QPointer does nothing, so this covers cases where key 4 already removed
        // the menu and the main-menu case, which never sets FMenu.
        delete FMenu.data();
        FMain.reset();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // QTRY_VERIFY keeps running the event loop until the check passes or times out, so
        // deferred deletions can finish and a leftover window fails this case instead of the next
        // one.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void entriesInOrder()
    {
        openMenu();
        const QStringList names{QStringLiteral("ButtonSceltaPosColli"), QStringLiteral("ButtonSceltaPkColli"),
                                QStringLiteral("ButtonSceltaPosCartoni"), QStringLiteral("Button4Chiudi")};
        const QStringList texts{QStringLiteral("1 - Riposiz. Colli"), QStringLiteral("2 - Picking List"),
                                QStringLiteral("3 - Riposiz. Cartoni"), QStringLiteral("4 - Chiudi")};
        for (int i = 0; i < names.size(); ++i) {
            QPushButton *b = button(names[i]);
            QCOMPARE(b->text(), texts[i]);
            // The layout index proves the on-screen order as well as the text of each entry.
            QCOMPARE(FMenu->layout()->indexOf(b), i); // top to bottom
        }
    }

    // On show: the menu's texts (situation 4), then the rules of main-menu button 2; the last
    // item naming a control decides.
    void showLoadsTextsThenRules()
    {
        openMenu();
        const auto requests = FHost->requests();
        // Showing the menu must send exactly these two requests, texts first and rules second, and
        // nothing more.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].target, QByteArray("/user/lingue"));
        QCOMPARE(requests[0].body, QByteArray(R"({"Progetto":532,"Situazione":4,"UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(requests[1].target, QByteArray("/user/pulsanti"));
        QCOMPARE(requests[1].body, QByteArray(R"({"Pulsante":2,"UtenteId":7,"Ditta":"D01"})"));
        QVERIFY(!button(QStringLiteral("ButtonSceltaPkColli"))->isVisible());
        QVERIFY(!button(QStringLiteral("ButtonSceltaPosColli"))->isVisible());
        QVERIFY(button(QStringLiteral("ButtonSceltaPosCartoni"))->isVisible());
    }

    // Keys run their entries, also while the rules hide the button.
    void keysRunTheirEntries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("screens");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("menuOpen");
        // screens is how many repositioning screens must be open, notice the one message expected
        // (empty for none), and menuOpen whether the menu must still be shown.
        QTest::newRow("1, button hidden") << "1" << 1 << "" << true;
        QTest::newRow("2") << "2" << 0 << "Futura implementazione" << true;
        QTest::newRow("3") << "3" << 0 << "Futura implementazione" << true;
        QTest::newRow("4") << "4" << 0 << "" << false;
        QTest::newRow("5") << "5" << 0 << "" << true;
        QTest::newRow("letter") << "a" << 0 << "" << true;
    }
    void keysRunTheirEntries()
    {
        QFETCH(QString, typed);
        QFETCH(int, screens);
        QFETCH(QString, notice);
        QFETCH(bool, menuOpen);
        openMenu();

        // Only the first character of the typed text is sent, as a Latin-1 key.
        PressMenuKey(FMenu, typed[0].toLatin1());

        QCOMPARE(openScreens<TRiposizColliMainForm>().size(), screens);
        QCOMPARE(FMessages->texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        // A null FMenu means the menu was deleted, which counts as not open.
        QCOMPARE(FMenu && FMenu->isVisible(), menuOpen);
        // Any opened screen must be a child of the menu that opened it.
        if (screens)
            QCOMPARE(openScreens<TRiposizColliMainForm>().constFirst()->parentWidget(), FMenu.data());
    }

    void firstEntry_opensANewScreenEachTime()
    {
        openMenu();
        // The click on entry 3 comes first; two presses of key 1 afterwards must still give two
        // separate screens, not one reused.
        button(QStringLiteral("ButtonSceltaPosCartoni"))->click();
        PressMenuKey(FMenu, '1');
        PressMenuKey(FMenu, '1');
        QCOMPARE(openScreens<TRiposizColliMainForm>().size(), 2);
    }

    // Entry 2 of the main menu, by key, opens a new repositioning menu each time.
    void mainMenuEntry2_opensTheMenu()
    {
        FMain = std::make_unique<TMainForm>();
        FMain->show();
        FMain->activateWindow();
        // The key presses start only once the main form has become the active window.
        QTRY_VERIFY(FMain->isActiveWindow());

        PressMenuKey(FMain.get(), '2');
        PressMenuKey(FMain.get(), '2');

        const auto menus = openScreens<TRiposizColliForm>();
        QCOMPARE(menus.size(), 2);
        // Each repositioning menu opened this way must have the main form as its parent.
        QCOMPARE(menus.constFirst()->parentWidget(), FMain.get());
    }

private:
    void openMenu()
    {
        // With no parent the menu is a top-level window that openScreens finds, and cleanup
        // deletes it.
        FMenu = new TRiposizColliForm(nullptr);
        FMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMenu));
    }
    QPushButton *button(const QString &name) const { return FMenu->findChild<QPushButton *>(name); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // A QPointer goes null by itself when the menu is deleted, which cleanup and
    // keysRunTheirEntries both rely on.
    QPointer<TRiposizColliForm> FMenu;
    std::unique_ptr<TMainForm> FMain;
};

QTEST_MAIN(TestRiposizColliForm)
#include "tst_riposizcolliform.moc"
