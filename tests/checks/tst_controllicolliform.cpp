/*
 * Drives the checks menu TControlliColliForm against a LoopbackHost that answers the translation,
 * button-rule and pallet requests, and through the main menu that opens it as entry 5. init gives
 * each test a new home, message recorder, host and logged-in session, with the host URL in the
 * settings. cleanup deletes what a test opened, in reverse order of creation, and waits until no
 * top-level window remains, so screens cannot leak between tests. Tests count what each key or
 * touch opened with openScreens.
 */
#include "LoopbackHost.h"
#include "MenuKeys.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "TLabrixForm.h"
#include "TControlliColliForm.h"
#include "TControlloColliMainForm.h"
#include "TControlloPalletMainForm.h"
#include "TMainForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

template <class Form>
QList<Form *> openScreens()
{
    // topLevelWidgets also lists hidden windows, so only visible ones are kept. qobject_cast needs
    // each Form to carry Q_OBJECT.
    QList<Form *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(w); form && form->isVisible())
            open.append(form);
    return open;
}

} // namespace

// The checks menu: built and translated when created, its keys (which do not follow the
// numbers on the buttons), and the main menu's entry 5 that replaces it.
class TestControlliColliForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        FHost->answerJson("/user/lingue", "{}");
        // Under this rule the test at 642 expects the two braced buttons hidden and ButtonVerColli
        // shown.
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":"SCELTACONTROLLO=BUTTONVERCOLLI,{BUTTONVERPALLET},{BUTTONLABRIX};"})");
        // This is the answer the pallet check gets when entry 5's test scans P1001 into it.
        FHost->answerJson("/ControlloColli/ControlloPallet",
                          R"({"Status":"1","Pallet":"100001","BarcodePallet":"P1001","TotaleColliPallet":3})");
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // FMenu is a QPointer, so deleting it does nothing when no menu was opened or the menu
        // already closed itself, as key 6 does. Screens parented to the menu go with it.
        delete FMenu.data();
        FMain.reset();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // QTRY keeps events running until deferred deletions have emptied the window list.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Texts (situation 12) and rules (button 5) come with the menu's creation, not its show.
    void createdTranslatedWithItsRules()
    {
        FMenu = new TControlliColliForm(nullptr);

        // The constructor alone sends both requests. The count stays at 2 after show, so showing
        // the menu loads nothing again.
        const auto requests = FHost->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].target, QByteArray("/user/lingue"));
        QCOMPARE(requests[0].body, QByteArray(R"({"Progetto":532,"Situazione":12,"UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(requests[1].target, QByteArray("/user/pulsanti"));
        QCOMPARE(requests[1].body, QByteArray(R"({"Pulsante":5,"UtenteId":7,"Ditta":"D01"})"));
        FMenu->show();
        QCOMPARE(FHost->requestCount(), 2);
        QCOMPARE(FMenu->windowTitle(), QStringLiteral("Controlli Colli"));
        QVERIFY(!button("ButtonVerPallet")->isVisible());
        QVERIFY(!button("ButtonLabrix")->isVisible());
        QVERIFY(button("ButtonVerColli")->isVisible());
    }

    void entriesInOrder()
    {
        openMenu();
        const QList<std::pair<const char *, const char *>> entries{
            {"ButtonLabrix", "1 - Labrix"},
            {"ButtonLbxAlb", "2 - Labrix Albaran"},
            {"ButtonLabrixLista", "3 - Labrix Lista"},
            {"ButtonLabrixECommmerce", "4 - Labrix e-Commerce"},
            {"ButtonVerPallet", "5 - Contr. Pallet"},
            {"ButtonVerColli", "6 - Contr. Colli"},
            {"ButtonChiudi", "7 - Chiudi"},
        };
        // indexOf equal to i means the layout holds the seven buttons in this order from index 0.
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(button(entries[i].first)->text(), QLatin1String(entries[i].second));
            QCOMPARE(FMenu->layout()->indexOf(button(entries[i].first)), i);
        }
    }

    // "4" is the pallet check; keys work while the rules hide the button.
    void keysRunTheirEntries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("palletChecks");
        QTest::addColumn<int>("packageChecks");
        QTest::addColumn<bool>("menuOpen");
        // The keys are one below the button numbers from 4 on: 4 opens the pallet check labelled
        // 5, even while its button is hidden, and 5 opens the package check labelled 6. Key 6
        // closes the menu, and 0, 7, 9 and a letter do nothing.
        QTest::newRow("1, scan and print") << "1" << 0 << 0 << true;
        QTest::newRow("2") << "2" << 0 << 0 << true;
        QTest::newRow("3") << "3" << 0 << 0 << true;
        QTest::newRow("4, button hidden") << "4" << 1 << 0 << true;
        QTest::newRow("5") << "5" << 0 << 1 << true;
        QTest::newRow("6") << "6" << 0 << 0 << false;
        QTest::newRow("0") << "0" << 0 << 0 << true;
        QTest::newRow("7") << "7" << 0 << 0 << true;
        QTest::newRow("9") << "9" << 0 << 0 << true;
        QTest::newRow("letter") << "x" << 0 << 0 << true;
    }
    void keysRunTheirEntries()
    {
        QFETCH(QString, typed);
        QFETCH(int, palletChecks);
        QFETCH(int, packageChecks);
        QFETCH(bool, menuOpen);
        openMenu();

        PressMenuKey(FMenu, typed[0].toLatin1());

        QCOMPARE(openScreens<TControlloPalletMainForm>().size(), palletChecks);
        QCOMPARE(openScreens<TControlloColliMainForm>().size(), packageChecks);
        // Keys 1 to 3 each open one scan-and-print screen, and every other key opens none.
        QCOMPARE(openScreens<TLabrixForm>().size(), int(typed == u"1" || typed == u"2" || typed == u"3"));
        // After key 6 the menu may already be deleted, leaving FMenu null, hence the null check
        // before isVisible.
        QCOMPARE(FMenu && FMenu->isVisible(), menuOpen);
        QVERIFY(FMessages->texts().isEmpty());
    }

    void touches_openNewChecksEachTime()
    {
        openMenu();
        button("ButtonLabrixECommmerce")->click();
        button("ButtonVerColli")->click();
        button("ButtonVerColli")->click();
        // click() also fires the pallet button that the rules hide, and two touches on the package
        // check give two separate screens.
        button("ButtonVerPallet")->click();

        QCOMPARE(openScreens<TControlloColliMainForm>().size(), 2);
        QCOMPARE(openScreens<TControlloPalletMainForm>().size(), 1);
        for (QWidget *screen : openScreens<TControlloColliMainForm>())
            QCOMPARE(screen->parentWidget(), FMenu.data());
    }

    // Each scan-and-print entry opens the screen in its mode, releasing the one opened before.
    void labrixEntries_openTheScreenInTheirMode_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("lista");
        QTest::newRow("1 - Labrix") << QByteArray("ButtonLabrix") << int(TLabrixModo::lbmStandard) << false;
        QTest::newRow("2 - Labrix Albaran") << QByteArray("ButtonLbxAlb") << int(TLabrixModo::lbmAlbaran) << false;
        QTest::newRow("3 - Labrix Lista") << QByteArray("ButtonLabrixLista") << int(TLabrixModo::lbmStandard) << true;
    }
    void labrixEntries_openTheScreenInTheirMode()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, modo);
        QFETCH(bool, lista);
        openMenu();
        button("ButtonLabrix")->click();
        // Holding the first screen in a QPointer shows that the next entry deletes it, not just
        // hides it.
        const QPointer<TLabrixForm> before = openScreens<TLabrixForm>().constFirst();

        button(entry.constData())->click();

        QVERIFY(!before);
        QCOMPARE(openScreens<TLabrixForm>().size(), 1);
        TLabrixForm *screen = openScreens<TLabrixForm>().constFirst();
        QCOMPARE(screen->parentWidget(), FMenu.data());
        QCOMPARE(int(screen->Modo()), modo);
        QCOMPARE(screen->ListaUscitaFlag(), lista);
    }

    // A closed scan-and-print screen is released; the next entry opens a new one.
    void labrixClosed_released()
    {
        openMenu();
        button("ButtonLbxAlb")->click();
        const QPointer<TLabrixForm> closed = openScreens<TLabrixForm>().constFirst();
        // The close button gets a real mouse click, and the QTRY waits for the deferred deletion
        // to null the pointer.
        QTest::mouseClick(closed->findChild<QPushButton *>(QStringLiteral("ButtonChiudi")), Qt::LeftButton);
        QTRY_VERIFY(!closed);

        button("ButtonLabrix")->click();

        QCOMPARE(openScreens<TLabrixForm>().size(), 1);
    }

    // Entry 5 again releases the checks menu it opened before, with a pallet check in progress.
    void mainMenuEntry5_replacesTheChecksMenu()
    {
        FMain = std::make_unique<TMainForm>();
        FMain->show();
        FMain->activateWindow();
        QTRY_VERIFY(FMain->isActiveWindow());

        PressMenuKey(FMain.get(), '5');
        QCOMPARE(openScreens<TControlliColliForm>().size(), 1);
        const QPointer<TControlliColliForm> first = openScreens<TControlliColliForm>().constFirst();
        QCOMPARE(first->parentWidget(), FMain.get());
        PressMenuKey(first, '4');
        const QPointer<TControlloPalletMainForm> check = openScreens<TControlloPalletMainForm>().constFirst();
        // Scanning P1001 brings the host's pallet answer, so a check is in progress when entry 5
        // is pressed again.
        ScanInto(check->findChild<QLineEdit *>(QStringLiteral("EditPallet")), QStringLiteral("P1001"));

        // A second 5 deletes the first checks menu together with its child pallet check, then
        // opens a fresh menu.
        PressMenuKey(FMain.get(), '5');

        QVERIFY(!first);
        QVERIFY(!check);
        QCOMPARE(openScreens<TControlliColliForm>().size(), 1);
        QVERIFY(openScreens<TControlloPalletMainForm>().isEmpty());
    }

private:
    void openMenu()
    {
        FMenu = new TControlliColliForm(nullptr);
        FMenu->show();
        // Waiting for exposure makes key presses and clicks reach a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(FMenu));
    }
    QPushButton *button(const char *name) const { return FMenu->findChild<QPushButton *>(QLatin1String(name)); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // A QPointer because the menu can delete itself. The other members are reset in cleanup.
    QPointer<TControlliColliForm> FMenu;
    std::unique_ptr<TMainForm> FMain;
};

QTEST_MAIN(TestControlliColliForm)
#include "tst_controllicolliform.moc"
