#include "EnterKeyUp.h"
#include "ErrorDialog.h"
#include "ErrorDialogs.h"
#include "HandHeldWindows.h"
#include "MessagePanel.h"
#include "OpenDialogs.h"
#include "Scanner.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TInputBoxMultiDeviceForm.h"
#include "TTermInfo3Form.h"
#include "TTermInfo7Form.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "Touch.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace {

// A scan screen as the workflows have it: a window with its scan edit, which has the focus.
struct ScanScreen
{
    std::unique_ptr<QWidget> window;
    QLineEdit *edit;
    QStringList scanned;

    // Owned by owner's window when there is one, as a screen opened from a menu.
    explicit ScanScreen(QWidget *owner = nullptr)
        : window(std::make_unique<QWidget>(owner, Qt::Window)), edit(new QLineEdit(window.get()))
    {
        window->setObjectName(QStringLiteral("ProvaMainForm"));
        window->resize(376, 608);
        edit->setObjectName(QStringLiteral("EditPallet"));
        (new QVBoxLayout(window.get()))->addWidget(edit);
        OnEnterKeyUp(edit, [this] { scanned << edit->text(); edit->clear(); });
        edit->setFocus();
        window->show();
    }
};

// Each kind of dialog the terminal opens over a screen, and the button that closes it. (A message
// that takes no input is no window in hand-held mode: see messageUp_standsInTheScreen...)
enum class Dialog { Question, Password, Floor, InputBox, Error };

struct Opened
{
    QWidget *dialog;
    QAbstractButton *close;
};

Opened openOver(QWidget *screen, Dialog kind)
{
    switch (kind) {
    case Dialog::Question:
        AskYesNo(screen, QStringLiteral("Effettuare un cambio pallet?"), false, [](TModalResult) {});
        return {openDialogs<TTermInfoForm>().constLast(), buttonOf(openDialogs<TTermInfoForm>().constLast(), "ButtonNo")};
    case Dialog::Password: {
        auto *dialog = new TTermInfo3Form(screen);
        dialog->LabelInfo()->setText(QStringLiteral("Collo bloccato"));
        dialog->show();
        return {dialog, buttonOf(dialog, "ButtonOk")};
    }
    case Dialog::Floor: {
        auto *dialog = new TTermInfo7Form(screen, [](qint32) {});
        dialog->show();
        return {dialog, buttonOf(dialog, "ButtonAnnulla")};
    }
    case Dialog::InputBox: {
        auto *dialog = new TInputBoxMultiDeviceForm(screen, QStringLiteral("Avviso"), QStringLiteral("Quantità:"),
                                                    QString(), [] {});
        dialog->show();
        return {dialog, buttonOf(dialog, "ButtonAnnulla")};
    }
    case Dialog::Error:
        ShowErrorDialog(QStringLiteral("Host non raggiungibile"));
        return {visibleErrorDialog(), visibleErrorDialog()->button(QMessageBox::Ok)};
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Dialog)

// Hand-held mode: every screen and dialog fills the screen, one over the other, and when the top
// one closes the scanner types into the screen beneath again.
class TestHandHeldWindows : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        ClearCurrentSession(); // the password message then closes with Ok alone
    }
    void cleanup()
    {
        FHandHeld.reset();
        FHome.reset();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void modeFollowsSettingElseScreenSize_data()
    {
        QTest::addColumn<QString>("value"); // null: no such key in the file
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("wanted");

        const QSize handHeld(376, 608);
        const QSize desktop(1920, 1040);
        QTest::newRow("on, desktop") << "1" << desktop << true;
        QTest::newRow("off, hand-held") << "0" << handHeld << false;
        QTest::newRow("absent, hand-held") << QString() << handHeld << true;
        QTest::newRow("absent, desktop") << QString() << desktop << false;
        QTest::newRow("absent, largest hand-held") << QString() << QSize(480, 800) << true;
        QTest::newRow("absent, one pixel wider") << QString() << QSize(481, 800) << false;
        QTest::newRow("absent, one pixel higher") << QString() << QSize(480, 801) << false;
        QTest::newRow("absent, landscape tablet") << QString() << QSize(800, 480) << false;
        QTest::newRow("empty, hand-held") << "" << handHeld << true;
        QTest::newRow("unknown, hand-held") << "si" << handHeld << true;
        QTest::newRow("unknown, desktop") << "2" << desktop << false;
    }
    void modeFollowsSettingElseScreenSize()
    {
        QFETCH(QString, value);
        QFETCH(QSize, screen);
        QFETCH(bool, wanted);
        if (!value.isNull())
            WriteSetting(QStringLiteral("SchermoIntero"), value);

        QCOMPARE(HandHeldModeWanted(screen), wanted);
    }

    void dialogOverScreen_bothFullScreen_closingGivesScanEditTheKeysBack_data()
    {
        QTest::addColumn<Dialog>("kind");
        QTest::newRow("question") << Dialog::Question;
        QTest::newRow("password message") << Dialog::Password;
        QTest::newRow("floor") << Dialog::Floor;
        QTest::newRow("input box") << Dialog::InputBox;
        QTest::newRow("error dialog") << Dialog::Error;
    }
    void dialogOverScreen_bothFullScreen_closingGivesScanEditTheKeysBack()
    {
        QFETCH(Dialog, kind);
        startHandHeld(QStringLiteral("1"));
        ScanScreen screen;
        QTRY_COMPARE(QGuiApplication::focusWindow(), screen.window->windowHandle());
        QVERIFY(screen.window->isFullScreen());
        QTRY_COMPARE(screen.window->geometry(), screenArea());

        const Opened opened = openOver(screen.window.get(), kind);
        QVERIFY(opened.dialog && opened.close);
        QVERIFY(opened.dialog->isFullScreen());
        QTRY_COMPARE(opened.dialog->geometry(), screenArea());
        // Still so once it has laid itself out (a message box then fixes its size to its text),
        // and free to fill the screen: a window system keeps a window of fixed size small.
        QTest::qWait(50);
        QVERIFY(opened.dialog->isFullScreen());
        QCOMPARE(opened.dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QTRY_COMPARE(QGuiApplication::focusWindow(), opened.dialog->windowHandle());

        TOUCH(opened.close);

        QTRY_VERIFY(!opened.dialog || !opened.dialog->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), screen.window->windowHandle());
        QCOMPARE(QApplication::focusWidget(), screen.edit);
        ScanIntoFocusedWindow(QStringLiteral("P0002"));
        QCOMPARE(screen.scanned.constLast(), QStringLiteral("P0002"));
        QVERIFY(screen.window->isFullScreen());
    }

    // A message that takes no input opens no window: it stands in a panel at the bottom of the
    // full-screen screen, under the scan edit, which keeps the keyboard; "Ok" takes it away.
    void messageUp_standsInTheScreenUnderTheScanEdit_data()
    {
        QTest::addColumn<bool>("followUp");
        QTest::newRow("message") << false;
        QTest::newRow("message with a follow-up") << true;
    }
    void messageUp_standsInTheScreenUnderTheScanEdit()
    {
        QFETCH(bool, followUp);
        startHandHeld(QStringLiteral("1"));
        ScanScreen screen;
        QTRY_COMPARE(screen.window->geometry(), screenArea());
        int followUps = 0;
        if (followUp)
            ShowInfoMessage(screen.window.get(), QStringLiteral("Pallet chiuso"), [&] { ++followUps; });
        else
            ShowInfoMessage(screen.window.get(), QStringLiteral("Pallet chiuso"));

        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{screen.window.get()});
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        const QPointer<MessagePanel> panel = screen.window->findChild<MessagePanel *>();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->LabelInfo()->text(), QStringLiteral("Pallet chiuso"));
        QTRY_COMPARE(panel->geometry().bottom(), screen.window->rect().bottom());
        QCOMPARE(panel->width(), screen.window->width());
        QVERIFY(panel->geometry().top() > screen.edit->geometry().bottom());
        QVERIFY(isTouchable(screen.edit));
        QTRY_COMPARE(QGuiApplication::focusWindow(), screen.window->windowHandle());
        ScanIntoFocusedWindow(QStringLiteral("P0001"));
        QCOMPARE(screen.scanned, QStringList{QStringLiteral("P0001")});
        QCOMPARE(followUps, 0);

        TOUCH(buttonOf(panel, "ButtonOk"));

        QVERIFY(!panel->isVisible());
        QCOMPARE(followUps, followUp ? 1 : 0);
        QCOMPARE(QApplication::focusWidget(), screen.edit);
        ScanIntoFocusedWindow(QStringLiteral("P0002"));
        QCOMPARE(screen.scanned.constLast(), QStringLiteral("P0002"));
    }

    // Out of hand-held mode the message is a dialog of its own, as it always was.
    void modeOff_messageIsADialog()
    {
        startHandHeld(QStringLiteral("0"));
        ScanScreen screen;
        ShowInfoMessage(screen.window.get(), QStringLiteral("Pallet chiuso"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QVERIFY(!screen.window->findChild<MessagePanel *>());
    }

    // Three deep, as on a phone: each close gives the keyboard to the window now on top.
    void stackedScreens_closeOneByOne_eachBeneathGetsTheKeys()
    {
        startHandHeld(QStringLiteral("1"));
        ScanScreen bottom;
        ScanScreen middle(bottom.window.get());
        auto *floor = new TTermInfo7Form(middle.window.get(), [](qint32) {});
        floor->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), floor->windowHandle());

        TOUCH(buttonOf(floor, "ButtonAnnulla"));
        QTRY_COMPARE(QGuiApplication::focusWindow(), middle.window->windowHandle());
        ScanIntoFocusedWindow(QStringLiteral("M1"));

        middle.window->close();
        QTRY_COMPARE(QGuiApplication::focusWindow(), bottom.window->windowHandle());
        ScanIntoFocusedWindow(QStringLiteral("B1"));

        QCOMPARE(middle.scanned, QStringList{QStringLiteral("M1")});
        QCOMPARE(bottom.scanned, QStringList{QStringLiteral("B1")});
    }

    void modeOff_windowsKeepTheirSize_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("off") << "0";
        QTest::newRow("absent on a desktop screen") << QString();
    }
    void modeOff_windowsKeepTheirSize()
    {
        QFETCH(QString, value);
        startHandHeld(value);
        QVERIFY(!FHandHeld->active());
        ScanScreen screen;
        const Opened opened = openOver(screen.window.get(), Dialog::Floor);
        QTRY_COMPARE(QGuiApplication::focusWindow(), opened.dialog->windowHandle());

        QVERIFY(!screen.window->isFullScreen());
        QVERIFY(!opened.dialog->isFullScreen());
        QCOMPARE(screen.window->size(), QSize(376, 608));
        QCOMPARE(opened.dialog->size(), QSize(246, 168));
    }

private:
    void startHandHeld(const QString &value)
    {
        if (!value.isNull())
            WriteSetting(QStringLiteral("SchermoIntero"), value);
        FHandHeld = std::make_unique<HandHeldWindows>();
    }
    static QRect screenArea() { return QGuiApplication::primaryScreen()->geometry(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<HandHeldWindows> FHandHeld;
};

QTEST_MAIN(TestHandHeldWindows)
#include "tst_handheldwindows.moc"
