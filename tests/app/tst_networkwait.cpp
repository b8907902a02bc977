#include "AppTesting.h"
#include "NetworkWait.h"
#include "ScanOutcomes.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "TAttesaReteForm.h"
#include "TPosizPalletMainForm.h"
#include "TestSession.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {

const QByteArray palletAccepted = "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"D01\",\"SegnaPallet\":\"P0001\","
                                  "\"Posizione\":\"A0101\",\"Codice\":\"C9\",\"ColliPresenti\":12,\"ColliAppartati\":0}";
const QString refused = QStringLiteral("connessione rifiutata o host non raggiungibile");

TAttesaReteForm *visibleWaitForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TAttesaReteForm *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

QString labelText(const QWidget *form, const char *name)
{
    return form->findChild<QLabel *>(QLatin1String(name))->text();
}

// What the operator does while the wait shows, run from inside its event loop: the scan that
// opened it holds the test's own code until the wait is over. step runs every tick the window
// is up.
class DuringTheWait
{
public:
    explicit DuringTheWait(std::function<void(TAttesaReteForm *)> step)
    {
        QObject::connect(&FTicks, &QTimer::timeout, [this, step = std::move(step)] {
            if (TAttesaReteForm *form = visibleWaitForm()) {
                FSeen = true;
                step(form);
            }
        });
        FTicks.start(50);
    }
    bool seen() const { return FSeen; }

private:
    QTimer FTicks;
    bool FSeen = false;
};

enum class GiveUp { Button, Escape, TimeRunsOut };

} // namespace

Q_DECLARE_METATYPE(GiveUp)

// A scan whose request could not reach the host waits for the network with the operator: the
// host coming back takes it as if nothing had happened; giving up, or the wait running out,
// ends it as any failure of the network does.
class TestNetworkWait : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FTerminal = std::make_unique<HostedTerminal>();
        script(FTerminal->host);
        WriteSetting(QStringLiteral("AttesaRete"), QStringLiteral("10"));
        FWait = std::make_unique<NetworkWait>();
        LogInForTest(QStringLiteral("D01"));
        FScreen = new TPosizPalletMainForm(nullptr);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
        QTRY_COMPARE(QApplication::focusWidget(), edit());
    }
    void cleanup()
    {
        if (QMessageBox *error = visibleErrorDialog())
            error->close();
        delete FScreen.data();
        FWait.reset();
        FBack.reset();
        FTerminal.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void hostBackDuringTheWait_takesTheScanOnceAndTheStepGoesOn()
    {
        const int port = useGoneHost().first;
        QStringList countdown;
        QElapsedTimer shown;
        const DuringTheWait during([&](TAttesaReteForm *form) {
            if (!shown.isValid())
                shown.start();
            const QString line = labelText(form, "LabelAttesa");
            if (countdown.isEmpty() || countdown.constLast() != line)
                countdown << line;
            // The host's port stays closed for 5 s of the wait, then it listens again.
            if (!FBack && shown.elapsed() >= 5000)
                FBack = std::make_unique<LoopbackHost>(port, script);
        });

        ScanInto(edit(), QStringLiteral("P0001"));

        QCOMPARE(FBack->requestsTo("/PosizPallet/InputPallet"), 1);
        QCOMPARE(FBack->lastBodyTo("/PosizPallet/InputPallet"),
                 QByteArray("{\"SegnaPallet\":\"P0001\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(page(), 1);
        QVERIFY(!visibleErrorDialog());
        QVERIFY(!visibleWaitForm());
        // the scanner types into the next step's edit again
        QTRY_COMPARE(QApplication::focusWidget(), FScreen->findChild<QLineEdit *>(QStringLiteral("EditPosiz")));
        QCOMPARE(countdown.constFirst(), QStringLiteral("Nuovo tentativo di invio in corso (10 s)"));
        QVERIFY2(countdown.contains(QStringLiteral("Nuovo tentativo di invio in corso (6 s)")),
                 qPrintable(countdown.join(u'|')));
    }

    void givingUp_showsTheUsualErrorAndKeepsTheCode_data()
    {
        QTest::addColumn<GiveUp>("how");
        QTest::newRow("Rinuncia") << GiveUp::Button;
        QTest::newRow("Esc") << GiveUp::Escape;
        QTest::newRow("the wait runs out") << GiveUp::TimeRunsOut;
    }
    void givingUp_showsTheUsualErrorAndKeepsTheCode()
    {
        QFETCH(GiveUp, how);
        if (how == GiveUp::TimeRunsOut)
            WriteSetting(QStringLiteral("AttesaRete"), QStringLiteral("2"));
        const QString url = useGoneHost().second;
        const DuringTheWait during([how](TAttesaReteForm *form) {
            if (how == GiveUp::Button)
                QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("ButtonRinuncia")), Qt::LeftButton);
            else if (how == GiveUp::Escape)
                QTest::keyClick(form, Qt::Key_Escape);
        });

        ScanInto(edit(), QStringLiteral("P0001"));

        QVERIFY(during.seen());
        QVERIFY(!visibleWaitForm());
        QVERIFY(visibleErrorDialog());
        QCOMPARE(visibleErrorDialog()->text(),
                 QStringLiteral("Errore di comunicazione con l'host (POST %1/PosizPallet/InputPallet): %2").arg(url, refused));
        QCOMPARE(page(), 0);
        QCOMPARE(edit()->text(), QStringLiteral("P0001"));
        QCOMPARE(edit()->selectedText(), QStringLiteral("P0001"));
    }

    // The wait has the keyboard: a code scanned meanwhile is refused where the operator sees it,
    // and never sent, then or later.
    void scanDuringTheWait_isRefusedAndNeverSent()
    {
        const int port = useGoneHost().first;
        ScanOutcomes outcomes;
        bool focused = false;
        QString line;
        const DuringTheWait during([&](TAttesaReteForm *form) {
            if (line.isEmpty()) {
                focused = QApplication::focusWidget() == form;
                ScanIntoFocusedWindow(QStringLiteral("P0002"));
                line = labelText(form, "LabelLettura");
            } else if (!FBack) {
                FBack = std::make_unique<LoopbackHost>(port, script);
            }
        });

        ScanInto(edit(), QStringLiteral("P0001"));

        QVERIFY(focused);
        QCOMPARE(line, QStringLiteral("Lettura P0002 non accettata: la rete \u00e8 assente, rileggere dopo."));
        QCOMPARE(outcomes.outcomes(), (QList<ScanOutcome>{ScanOutcome::Refused, ScanOutcome::Accepted}));
        QCOMPARE(FBack->requestsTo("/PosizPallet/InputPallet"), 1);
        QVERIFY(FBack->lastBodyTo("/PosizPallet/InputPallet").startsWith("{\"SegnaPallet\":\"P0001\""));
        QCOMPARE(page(), 1);
    }

    // A host that took the request and then failed may have booked it: never sent again.
    void failureAfterTheRequestLeft_isNeverRepeated()
    {
        LoopbackHost::Answer cut;
        cut.body = palletAccepted;
        cut.fault = LoopbackHost::Fault::CloseMidBody;
        FTerminal->host.answer("/PosizPallet/InputPallet", cut);
        const DuringTheWait during([](TAttesaReteForm *) {});

        ScanInto(edit(), QStringLiteral("P0001"));

        QVERIFY(!during.seen());
        QCOMPARE(FTerminal->host.requestsTo("/PosizPallet/InputPallet"), 1);
        QVERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().endsWith(
                     QStringLiteral("connessione interrotta dall'host prima della fine della risposta")),
                 qPrintable(visibleErrorDialog()->text()));
        QCOMPARE(page(), 0);
        QCOMPARE(edit()->text(), QStringLiteral("P0001"));
    }

private:
    static void script(LoopbackHost &host)
    {
        host.answerJson("/user/lingue", "{}");
        host.answerJson("/PosizPallet/InputPallet", palletAccepted);
    }
    // The settings name a host that has gone away: the port it had, for it to come back on, and
    // its address.
    static std::pair<int, QString> useGoneHost()
    {
        const LoopbackHost gone;
        WriteSetting(QStringLiteral("Url"), gone.url());
        return {gone.port(), gone.url()};
    }
    QLineEdit *edit() const { return FScreen->findChild<QLineEdit *>(QStringLiteral("EditPallet")); }
    int page() const
    {
        return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlPosizPallet"))->currentIndex();
    }

    std::unique_ptr<HostedTerminal> FTerminal;
    // The host coming back on the gone one's port.
    std::unique_ptr<LoopbackHost> FBack;
    std::unique_ptr<NetworkWait> FWait;
    QPointer<TPosizPalletMainForm> FScreen;
};

QTEST_MAIN(TestNetworkWait)
#include "tst_networkwait.moc"
