#include "Localisation.h"
#include "LoopbackHost.h"
#include "MenuKeys.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TSubMenuForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSituazione = 40;

// What an entry opens: a workflow screen of its own, released when closed.
class TProvaSchermo final : public QWidget
{
public:
    explicit TProvaSchermo(QWidget *owner, QString kind) : QWidget(owner, Qt::Window), kind(std::move(kind))
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    const QString kind;
};

// A sub-menu shaped like the terminal's: entries whose numbers and keys do not agree, an
// entry without a key, one hidden at the start and shown when the rules name it, and Chiudi.
class TProvaMenuForm final : public TSubMenuForm
{
public:
    explicit TProvaMenuForm(QWidget *owner, bool textsAtCreation = false)
        : TSubMenuForm(owner, "ProvaMenuForm", QStringLiteral("Prova menu"), kSituazione, 3)
    {
        auto *uno = addEntry("ButtonSceltaUno", QStringLiteral("1 - Uno"), &TProvaMenuForm::ButtonSceltaUnoClick);
        auto *due = addEntry("ButtonSceltaDue", QStringLiteral("2 - Due"), [this] { OpenScreen<TProvaSchermo>(u"due"_s); });
        addEntry("ButtonSceltaTre", QStringLiteral("3 - Tre"), [this] { OpenScreen<TProvaSchermo>(u"tre"_s); });
        auto *chiudi = addEntry("ButtonChiudi", QStringLiteral("4 - Chiudi"), [this] { close(); });
        mapKey(u'1', uno);
        mapKey(u'3', due);
        mapKey(u'4', chiudi);
        if (textsAtCreation)
            LoadTextsAndRules();
    }

    QStringList steps;

protected:
    void Inizializza() override
    {
        steps.append(QStringLiteral("Inizializza"));
        findChild<QPushButton *>(QStringLiteral("ButtonSceltaTre"))->hide();
    }
    void RulesApplied(const QString &rule) override { steps.append(u"RulesApplied "_s + rule); }

private:
    void ButtonSceltaUnoClick() { OpenScreen<TProvaSchermo>(u"uno"_s); }
};

QList<TProvaSchermo *> openScreens(const QString &kind = {})
{
    QList<TProvaSchermo *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = dynamic_cast<TProvaSchermo *>(w); s && s->isVisible() && (kind.isEmpty() || s->kind == kind))
            open.append(s);
    return open;
}

QByteArray rulesAnswer(const char *regole)
{
    return QByteArray(R"({"Status":"1","Regole":")") + regole + "\"}";
}

void pressKey(QWidget *target, char typed, bool autoRepeat)
{
    const auto key = Qt::Key(typed >= 'a' ? typed - 'a' + 'A' : typed);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(typed)), autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QLatin1Char(typed)), autoRepeat);
    QApplication::sendEvent(target, &release);
}

} // namespace

class TestSubMenuForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/user/pulsanti", rulesAnswer(""));
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        delete FMenu.data();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
        StoreTranslations(kSituazione, nullptr);
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Full-width buttons 48 high and 8 apart from the top, in a window of the hand-held's
    // size; a hidden button leaves no gap.
    void layoutOfTheHandHeld()
    {
        openMenu();
        QCOMPARE(FMenu->size(), QSize(376, 608));
        QCOMPARE(FMenu->windowTitle(), u"Prova menu"_s);
        QCOMPARE(FMenu->objectName(), u"ProvaMenuForm"_s);
        QCOMPARE(button("ButtonSceltaUno")->geometry(), QRect(9, 8, 358, 48));
        QCOMPARE(button("ButtonSceltaDue")->geometry(), QRect(9, 64, 358, 48));
        QVERIFY(!button("ButtonSceltaTre")->isVisible());
        QCOMPARE(button("ButtonChiudi")->geometry(), QRect(9, 120, 358, 48));

        button("ButtonSceltaTre")->show();
        QTRY_COMPARE(button("ButtonSceltaTre")->geometry(), QRect(9, 120, 358, 48));
        QCOMPARE(button("ButtonChiudi")->geometry(), QRect(9, 176, 358, 48));
    }

    // Nothing goes to the host before the menu is shown; on show its texts, then its rules.
    void textsAndRulesLoadedOnShow()
    {
        FHost->answerJson("/user/lingue", R"({"Lingua1":1,"Lingua2":1,"Lingue":[)"
                                          R"({"ComponentName":"ButtonSceltaUno","CodiceLingua":1,"Testo":"1 - Primo"}]})");
        FHost->answerJson("/user/pulsanti", rulesAnswer("SCELTAINCOLLI={BUTTONSCELTADUE};SCELTAUSCITACOLLI=BUTTONSCELTATRE,{BUTTONSCELTADUE};"));
        FMenu = new TProvaMenuForm(nullptr);
        QCOMPARE(FHost->requestCount(), 0);
        QVERIFY(FMenu->steps.isEmpty());

        FMenu->show();

        const auto requests = FHost->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].target, QByteArray("/user/lingue"));
        QCOMPARE(requests[0].body, QByteArray(R"({"Progetto":532,"Situazione":40,"UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(requests[1].target, QByteArray("/user/pulsanti"));
        QCOMPARE(requests[1].body, QByteArray(R"({"Pulsante":3,"UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(FMenu->steps, (QStringList{u"Inizializza"_s, u"RulesApplied BUTTONSCELTATRE,{BUTTONSCELTADUE}"_s}));
        QCOMPARE(button("ButtonSceltaUno")->text(), u"1 - Primo"_s);
        // hidden by Inizializza, shown by the rules that came after it
        QVERIFY(button("ButtonSceltaTre")->isVisible());
        QVERIFY(!button("ButtonSceltaDue")->isVisible());

        // once per menu: showing it again asks nothing
        FMenu->hide();
        FMenu->show();
        QCOMPARE(FHost->requestCount(), 2);
    }

    // A menu that loads at creation has asked the host before it is shown, and not again then.
    void textsAndRulesLoadedAtCreation()
    {
        FMenu = new TProvaMenuForm(nullptr, true);
        QCOMPARE(FHost->requestCount(), 2);
        QCOMPARE(FMenu->steps, (QStringList{u"Inizializza"_s, u"RulesApplied "_s}));

        FMenu->show();
        QCOMPARE(FHost->requestCount(), 2);
    }

    // Each entry, by touch or by its key, opens a new screen owned by the menu.
    void entriesOpenNewScreensOwnedByTheMenu()
    {
        openMenu();
        QTest::mouseClick(button("ButtonSceltaUno"), Qt::LeftButton);
        pressKey(FMenu, '1', false);
        QTRY_VERIFY(MenuKeysTaken(FMenu));
        QTest::mouseClick(button("ButtonSceltaDue"), Qt::LeftButton);

        QCOMPARE(openScreens(u"uno"_s).size(), 2);
        QCOMPARE(openScreens(u"due"_s).size(), 1);
        for (TProvaSchermo *s : openScreens()) {
            QCOMPARE(s->parentWidget(), FMenu.data());
            QVERIFY(s->isWindow());
        }
    }

    // The menu's own map: the key is not always the number on the button.
    void keysRunTheirEntries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // empty: nothing opens
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("1") << u"1"_s << u"uno"_s << true;
        QTest::newRow("3 runs the second entry") << u"3"_s << u"due"_s << true;
        QTest::newRow("4 runs Chiudi") << u"4"_s << QString() << false;
        QTest::newRow("2 has no entry") << u"2"_s << QString() << true;
        QTest::newRow("entry without key") << u"5"_s << QString() << true;
        QTest::newRow("letter") << u"a"_s << QString() << true;
    }
    void keysRunTheirEntries()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(bool, menuOpen);
        openMenu();

        PressMenuKey(FMenu, typed[0].toLatin1());

        QCOMPARE(openScreens().size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(openScreens().constFirst()->kind, opened);
        QCOMPARE(FMenu && FMenu->isVisible(), menuOpen);
    }

    // The rules hide a button, not its key; a key reaches the menu from a focused button too.
    void keyWorksWhileButtonHiddenAndFromAFocusedButton()
    {
        FHost->answerJson("/user/pulsanti", rulesAnswer("SCELTAUSCITACOLLI={BUTTONSCELTAUNO};"));
        openMenu();
        QVERIFY(!button("ButtonSceltaUno")->isVisible());
        button("ButtonSceltaDue")->setFocus();

        PressMenuKey(button("ButtonSceltaDue"), '1');

        QCOMPARE(openScreens(u"uno"_s).size(), 1);
    }

    // A key held down opens one screen, not one per repeat.
    void autoRepeatedKeyIgnored()
    {
        openMenu();
        pressKey(FMenu, '1', false);
        pressKey(FMenu, '1', true);
        pressKey(FMenu, '1', true);
        QTRY_VERIFY(MenuKeysTaken(FMenu));
        QCOMPARE(openScreens(u"uno"_s).size(), 1);

        pressKey(FMenu, '4', true);
        QTRY_VERIFY(MenuKeysTaken(FMenu));
        QVERIFY(FMenu->isVisible());
    }

    // Screens the menu opened stay open after it closes; the menu goes when the last one does.
    void closedMenuReleasedWithItsLastScreen()
    {
        openMenu();
        pressKey(FMenu, '1', false);
        QTRY_COMPARE(openScreens().size(), 1);
        TProvaSchermo *screen = openScreens().constFirst();

        QTest::mouseClick(button("ButtonChiudi"), Qt::LeftButton);
        QVERIFY(!FMenu->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(FMenu);
        QVERIFY(screen->isVisible());

        screen->close();
        QTRY_VERIFY(!FMenu);
    }

    void closedMenuWithoutScreensReleased()
    {
        openMenu();
        pressKey(FMenu, '4', false);
        QTRY_VERIFY(!FMenu);
    }

private:
    void openMenu()
    {
        FMenu = new TProvaMenuForm(nullptr);
        FMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMenu));
    }
    QPushButton *button(const char *name) const { return FMenu->findChild<QPushButton *>(QLatin1String(name)); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    QPointer<TProvaMenuForm> FMenu;
};

QTEST_MAIN(TestSubMenuForm)
#include "tst_submenuform.moc"
