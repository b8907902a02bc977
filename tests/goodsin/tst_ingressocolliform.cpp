/*
 * Drives the goods-in menu TIngressoColliForm with Qt Test against a loopback host that records
 * each request and returns canned replies. Every test gets a fresh home, host and logged-in
 * session from init, opens the menu through openMenu, and checks three things: which buttons the
 * host's rules leave visible, which screens each key or click opens, and which requests the menu
 * sends. openScreens counts the visible top-level windows of one screen type, which is how the
 * tests see what an entry opened. cleanup waits until no window is left, so a test must not leave
 * one open.
 */
#include "LoopbackHost.h"
#include "MenuKeys.h"
#include "SettingsStore.h"
#include "TInColliClassForm.h"
#include "TInColliINuovoForm.h"
#include "TIngressoColliForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Object names of the menu buttons in the order findChildren returns them. Position i is entry
// i+1, so the digit strings in rules_decideTheVisibleEntries_data index this list, and
// Button6Chiudi counts as entry 7.
const QStringList entries{u"ButtonSceltaInColliClassP"_s,   u"ButtonSceltaInCollPalletDoc"_s, u"ButtonSceltaInCollINuovo"_s,
                          u"ButtonSceltaInColliClassM"_s,   u"ButtonSceltaInCollINuovoA"_s,   u"ButtonSceltaInColliCommerce"_s,
                          u"Button6Chiudi"_s};

// A widget adds the bool true, that is 1, only when it is a Screen and visible, so a screen that
// is hidden but not yet deleted is not counted.
template <class Screen>
int openScreens()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<Screen *>(w) && w->isVisible();
    return n;
}

} // namespace

// The goods-in menu: which entries the operator sees under the host's rules, and what each
// entry and key opens.
class TestIngressoColliForm : public QObject
{
    Q_OBJECT

private slots:
    // The Url setting points the menu's requests at this host. The default rules reply, Status 1
    // with empty Regole, is the "no rules" row: entries 1, 4, 5, 6 and 7 shown.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
    }
    // If the menu already deleted itself, the QPointer is null and delete does nothing.
    // QTRY_VERIFY runs the event loop until deferred deletions leave no window behind.
    void cleanup()
    {
        delete FMenu.data();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void entries_inOrderWithTheirCaptions()
    {
        openMenu();
        QCOMPARE(FMenu->windowTitle(), u"Ingresso colli"_s);
        QStringList names;
        QStringList captions;
        for (QPushButton *b : FMenu->findChildren<QPushButton *>()) {
            names.append(b->objectName());
            captions.append(b->text());
        }
        QCOMPARE(names, entries);
        QCOMPARE(captions, (QStringList{u"1 - In. Colli da Class. P."_s, u"2- In. Colli Pallet Doc."_s,
                                        u"3 - In. Colli INuovo"_s, u"4 - In. Colli da Class. M."_s, u"5 - INuovo Aut."_s,
                                        u"6 - Commerce"_s, u"7 - Chiudi"_s}));
        // texts of situation 3, rules of main-menu button 1
        const auto requests = FHost->requests();
        // Opening the menu sends exactly two requests. UtenteId 7 and Ditta D01 in both bodies
        // come from the session init logged in.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].body, QByteArray(R"({"Progetto":532,"Situazione":3,"UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(requests[1].body, QByteArray(R"({"Pulsante":1,"UtenteId":7,"Ditta":"D01"})"));
    }

    // Each row pairs a reply to /user/pulsanti with the digits of the entries expected visible. In
    // these rows, only a Status 1 reply with SCELTAINCOLLI rules moves away from the default
    // 14567, where entries 2 and 3 are hidden.
    void rules_decideTheVisibleEntries_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("visible"); // the entries shown, by number

        QTest::newRow("no rules") << QByteArray(R"({"Status":"1","Regole":""})") << u"14567"_s;
        QTest::newRow("refused") << QByteArray(R"({"Status":"0","Regole":"SCELTAINCOLLI={BUTTONSCELTAINCOLLICLASSP};"})")
                                 << u"14567"_s;
        QTest::newRow("no answer") << QByteArray() << u"14567"_s;
        QTest::newRow("entry 3 named: shown, entry 5 kept")
            << QByteArray(R"({"Status":"1","Regole":"SCELTAINCOLLI=BUTTONSCELTAINCOLLINUOVO;"})") << u"134567"_s;
        QTest::newRow("entry 2 named: shown")
            << QByteArray(R"({"Status":"1","Regole":"SCELTAINCOLLI=BUTTONSCELTAINCOLLPALLETDOC;"})") << u"124567"_s;
        // With only entry 5's name in braces, entry 5 still ends visible (14567). The next row
        // also braces entry 3, and there entry 5 stays hidden (1467).
        QTest::newRow("entry 5 hidden by the rules, shown again")
            << QByteArray(R"({"Status":"1","Regole":"SCELTAINCOLLI={BUTTONSCELTAINCOLLINUOVOA};"})") << u"14567"_s;
        QTest::newRow("entry 3 in braces: entry 5 untouched")
            << QByteArray(R"({"Status":"1","Regole":"SCELTAINCOLLI={BUTTONSCELTAINCOLLINUOVO},{BUTTONSCELTAINCOLLINUOVOA};"})")
            << u"1467"_s;
        // The braces hide entries 1, 4 and 6, and the bare name keeps entry 5. Entry 7 stays, and
        // 2 and 3 keep their default hidden state, giving 57.
        QTest::newRow("classic entries hidden")
            << QByteArray(R"({"Status":"1","Regole":"SCELTAINCOLLI=BUTTONSCELTAINCOLLINUOVOA,{BUTTONSCELTAINCOLLICLASSP},)"
                          R"({BUTTONSCELTAINCOLLICLASSM},{BUTTONSCELTAINCOLLICOMMERCE};"})")
            << u"57"_s;
        QTest::newRow("another menu's rules") << QByteArray(R"({"Status":"1","Regole":"SCELTACONTROLLO={BUTTONSCELTAINCOLLICLASSP};"})")
                                              << u"14567"_s;
    }
    void rules_decideTheVisibleEntries()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, visible);
        // The reply is replaced before the menu exists, because the rules are asked for while the
        // menu opens.
        FHost->answerJson("/user/pulsanti", answer);
        openMenu();

        QString shown;
        for (int i = 0; i < entries.size(); ++i)
            if (FMenu->findChild<QPushButton *>(entries[i])->isVisible())
                shown += QString::number(i + 1);
        QCOMPARE(shown, visible);
    }

    // The keys are the menu's own: "6" closes it, and no key opens the commerce flow.
    void keys_runTheirEntries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("classP");
        QTest::addColumn<int>("classM");
        QTest::addColumn<int>("iNuovo");
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("1: flavour P") << u"1"_s << 1 << 0 << 0 << true;
        QTest::newRow("4: flavour M") << u"4"_s << 0 << 1 << 0 << true;
        QTest::newRow("5: new goods in") << u"5"_s << 0 << 0 << 1 << true;
        QTest::newRow("6 closes the menu, opens no commerce") << u"6"_s << 0 << 0 << 0 << false;
        // Keys 2, 3 and 7 do nothing even though entries with those numbers exist. Each of these
        // rows expects no screen and the menu still open.
        for (const char *typed : {"2", "3", "7", "0", "a"})
            QTest::newRow(typed) << QString::fromLatin1(typed) << 0 << 0 << 0 << true;
    }
    void keys_runTheirEntries()
    {
        QFETCH(QString, typed);
        QFETCH(int, classP);
        QFETCH(int, classM);
        QFETCH(int, iNuovo);
        QFETCH(bool, menuOpen);
        openMenu();

        PressMenuKey(FMenu, typed[0].toLatin1());

        QCOMPARE(openScreens<TInColliClassPForm>(), classP);
        QCOMPARE(openScreens<TInColliClassMForm>(), classM);
        QCOMPARE(openScreens<TInColliINuovoForm>(), iNuovo);
        QCOMPARE(openScreens<TInColliCommerceForm>(), 0);
        // FMenu is null if closing deleted the menu, so the && guards the dereference. The loop
        // below closes the screens the menu owns before cleanup waits for no windows.
        QCOMPARE(FMenu && FMenu->isVisible(), menuOpen);
        if (FMenu)
            for (QWidget *screen : FMenu->findChildren<TWorkflowForm *>())
                screen->close();
    }

    void keyWorksWhileItsEntryIsHidden()
    {
        // A braced ClassM name hides entry 4's button, yet key 4 still opens its screen.
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":"SCELTAINCOLLI={BUTTONSCELTAINCOLLICLASSM};"})");
        openMenu();
        QVERIFY(!FMenu->findChild<QPushButton *>(u"ButtonSceltaInColliClassM"_s)->isVisible());
        PressMenuKey(FMenu, '4');
        QCOMPARE(openScreens<TInColliClassMForm>(), 1);
    }

    // Each touch opens a fresh screen owned by the menu; entries 2 and 3 open nothing.
    void touches_openFreshScreens()
    {
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":"SCELTAINCOLLI=BUTTONSCELTAINCOLLINUOVO,BUTTONSCELTAINCOLLPALLETDOC;"})");
        openMenu();
        // The clicks are entry 1 twice, 4 once, 5 twice, 6 twice, and 2 and 3 once each, which
        // open nothing. That gives 2 + 1 + 2 + 2 = 7 screens, one per touch.
        for (const char *name : {"ButtonSceltaInColliClassP", "ButtonSceltaInColliClassP", "ButtonSceltaInColliClassM",
                                 "ButtonSceltaInCollPalletDoc", "ButtonSceltaInCollINuovo", "ButtonSceltaInCollINuovoA",
                                 "ButtonSceltaInColliCommerce", "ButtonSceltaInColliCommerce", "ButtonSceltaInCollINuovoA"})
            QTest::mouseClick(FMenu->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);

        QCOMPARE(openScreens<TInColliClassPForm>(), 2);
        QCOMPARE(openScreens<TInColliClassMForm>(), 1);
        QCOMPARE(openScreens<TInColliINuovoForm>(), 2);
        QCOMPARE(openScreens<TInColliCommerceForm>(), 2);
        for (auto *screen : FMenu->findChildren<TWorkflowForm *>())
            QVERIFY(screen->isWindow());
        QCOMPARE(FMenu->findChildren<TWorkflowForm *>().size(), 7);

        QTest::mouseClick(FMenu->findChild<QPushButton *>(u"Button6Chiudi"_s), Qt::LeftButton);
        QVERIFY(!FMenu->isVisible());
        // Once the menu is hidden by Button6Chiudi and its screens are closed, the menu is
        // deleted. QTRY_VERIFY polls the QPointer until that happens.
        for (auto *screen : FMenu->findChildren<TWorkflowForm *>())
            screen->close();
        QTRY_VERIFY(!FMenu);
    }

private:
    // A null parent makes the menu a window of its own. Waiting for exposure lets isVisible and
    // clicks act on a mapped window.
    void openMenu()
    {
        FMenu = new TIngressoColliForm(nullptr);
        FMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMenu));
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    QPointer<TIngressoColliForm> FMenu;
};

QTEST_MAIN(TestIngressoColliForm)
#include "tst_ingressocolliform.moc"
