#include "AppTesting.h"
#include "HandHeldPlatform.h"
#include "HandHeldWindows.h"
#include "OpenMessages.h"
#include "Scanner.h"
#include "TApplication.h"
#include "TControlloPalletMainForm.h"
#include "TestSession.h"
#include "Touch.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QByteArray palletFound = R"({"Status":"1","Depositante":"ROSSI","Pallet":"100001","Posizione":"BAIA01",)"
                               R"("BarcodePallet":"P1001","TotaleColliPallet":12})";
const QByteArray packageTaken = R"({"Status":"1","Messaggio":"ok"})";
const QByteArray packageRefused = R"({"Status":"0","Messaggio":"Collo K9 non presente sul pallet P1001"})";

// What the operator reads on the pallet check's package step while scanning on.
const QStringList stepTexts{u"LabelTitolo"_s, u"EditCollo"_s, u"LabelDepositante"_s, u"LabelPallet"_s,
                            u"LabelCounter"_s};

} // namespace

// On the hand-held a refusal no longer covers the screen: it stands in a panel under the step
// while the operator scans on, and stays until "Ok", one "Ok" for each message.
class TestMessagePanel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FTerminal = std::make_unique<HostedTerminal>();
        FTerminal->host.answerJson("/user/lingue", "{}");
        FTerminal->host.answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        FTerminal->host.answerJson("/ControlloColli/ControlloPallet", palletFound);
        FTerminal->host.answerJson("/ControlloColli/ControlloPalletCollo", packageTaken);
        LogInForTest(u"D01"_s);
        WriteSetting(u"SchermoIntero"_s, u"1"_s);
        FHandHeld = std::make_unique<HandHeldWindows>();
        QVERIFY(FHandHeld->active());
        FScreen = new TControlloPalletMainForm(nullptr);
        FScreen->show();
        QTRY_COMPARE(FScreen->geometry(), QRect(QPoint(), handHeldScreenSize));
        QTRY_COMPARE(QGuiApplication::focusWindow(), FScreen->windowHandle());
        ScanIntoFocusedWindow(u"P1001"_s);
        QTRY_VERIFY(edit()->isVisible());
    }
    void cleanup()
    {
        delete FScreen.data();
        FHandHeld.reset();
        FTerminal.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // "Collo già sparato" stays up while the next packages are taken, in sight beside it.
    void refusalThenScansTaken_panelStaysBesideTheStep()
    {
        ScanIntoFocusedWindow(u"K1"_s);
        ScanIntoFocusedWindow(u"K1"_s);
        const QPointer<MessagePanel> panel = FScreen->findChild<MessagePanel *>();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->LabelInfo()->text(), u"Collo già sparato"_s);

        ScanIntoFocusedWindow(u"K2"_s);
        ScanIntoFocusedWindow(u"K3"_s);

        QCOMPARE(FTerminal->host.requestsTo("/ControlloColli/ControlloPalletCollo"), 3);
        QCOMPARE(label("LabelCounter"), u"3/12"_s);
        // No window over the screen: the panel is part of it.
        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{FScreen.data()});
        QVERIFY(panel->isVisible());
        QCOMPARE(label("LabelMessaggi", panel), u"1/1"_s);
        QCOMPARE(panel->LabelInfo()->text(), u"Collo già sparato"_s);
        QTRY_VERIFY(stepInSight(panel));
        QVERIFY(controlOf<QLabel>(panel, u"ImageAvviso"_s)->isVisible());

        TOUCH(buttonOf(panel, "ButtonOk"));

        QVERIFY(!panel->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit());
    }

    // Refusals stack: the newest on top with how many are up, each "Ok" takes one away and shows
    // the one beneath; the scanner goes on throughout.
    void severalRefusals_newestOnTop_eachOkAcknowledgesOne()
    {
        ScanIntoFocusedWindow(u"K1"_s);
        ScanIntoFocusedWindow(u"K1"_s);
        FTerminal->host.answerJson("/ControlloColli/ControlloPalletCollo", packageRefused);
        ScanIntoFocusedWindow(u"K9"_s);
        FTerminal->host.answerJson("/ControlloColli/ControlloPalletCollo", packageTaken);
        ScanIntoFocusedWindow(u"K2"_s);
        ScanIntoFocusedWindow(u"K2"_s);
        MessagePanel *panel = FScreen->findChild<MessagePanel *>();
        QCOMPARE(messagesUp(), 3);
        QCOMPARE(label("LabelCounter"), u"2/12"_s);

        const QList<std::pair<QString, QString>> shown{
            {u"1/3"_s, u"Collo già sparato"_s},
            {u"1/2"_s, u"Collo K9 non presente sul pallet P1001"_s},
            {u"1/1"_s, u"Collo già sparato"_s},
        };
        for (const auto &[count, text] : shown) {
            QVERIFY(panel->isVisible());
            QCOMPARE(label("LabelMessaggi", panel), count);
            QCOMPARE(panel->LabelInfo()->text(), text);
            QTRY_VERIFY(stepInSight(panel));
            TOUCH(buttonOf(panel, "ButtonOk"));
        }

        QVERIFY(!panel->isVisible());
        QCOMPARE(messagesUp(), 0);
    }

    // A failed exchange's error asks nothing either: it stands in the same panel, with the
    // refusal sign, and the failed code stays selected in the edit for the next scan to replace.
    void failedScan_errorStandsInThePanel()
    {
        FTerminal->host.answer("/ControlloColli/ControlloPalletCollo", {500, "<html>errore</html>", "text/html", {}, {}, {}});
        ScanIntoFocusedWindow(u"K1"_s);

        QVERIFY(!visibleErrorDialog());
        auto *panel = qobject_cast<MessagePanel *>(shownError());
        QVERIFY(panel && panel->parentWidget() == FScreen);
        QVERIFY2(panel->LabelInfo()->text().contains(u"HTTP 500"_s), qPrintable(panel->LabelInfo()->text()));
        QVERIFY(controlOf<QLabel>(panel, u"ImageNo"_s)->isVisible());
        QVERIFY(!controlOf<QLabel>(panel, u"ImageAvviso"_s)->isVisible());
        QCOMPARE(edit()->selectedText(), u"K1"_s);
        QTRY_VERIFY(stepInSight(panel));

        FTerminal->host.answerJson("/ControlloColli/ControlloPalletCollo", packageTaken);
        ScanIntoFocusedWindow(u"K2"_s);

        QCOMPARE(label("LabelCounter"), u"1/12"_s);
        QVERIFY(panel->isVisible());
        TOUCH(buttonOf(panel, "ButtonOk"));
        QVERIFY(!panel->isVisible());
    }

    // Closing the screen takes its messages with it: opened again, it shows none.
    void screenClosed_messagesGoWithIt()
    {
        ScanIntoFocusedWindow(u"K1"_s);
        ScanIntoFocusedWindow(u"K1"_s);
        QCOMPARE(messagesUp(), 1);

        FScreen->close();
        FScreen->show();

        QCOMPARE(messagesUp(), 0);
    }

private:
    QLineEdit *edit() const { return FScreen->findChild<QLineEdit *>(u"EditCollo"_s); }
    QString label(const QString &name, const QWidget *in = nullptr) const
    {
        return controlOf<QLabel>(in ? in : FScreen.data(), name)->text();
    }
    // The step's texts and scan edit are on screen, outside the panel at the bottom, and the
    // edit can be touched.
    bool stepInSight(const MessagePanel *panel) const
    {
        const QRect covered = panel->geometry();
        for (const QString &name : stepTexts) {
            // Each step has its title: the one shown.
            const QList<QWidget *> named = FScreen->findChildren<QWidget *>(name);
            const auto shown = std::find_if(named.cbegin(), named.cend(), [](const QWidget *w) { return w->isVisible(); });
            if (shown == named.cend() || covered.intersects(QRect((*shown)->mapTo(FScreen, QPoint()), (*shown)->size())))
                return false;
        }
        return isTouchable(edit()) && covered.bottom() == FScreen->rect().bottom() && covered.width() == FScreen->width();
    }

    std::unique_ptr<HostedTerminal> FTerminal;
    std::unique_ptr<HandHeldWindows> FHandHeld;
    QPointer<TControlloPalletMainForm> FScreen;
};

int main(int argc, char *argv[])
{
    return ExecOnHandHeldScreen<TestMessagePanel>(argc, argv);
}

#include "tst_messagepanel.moc"
