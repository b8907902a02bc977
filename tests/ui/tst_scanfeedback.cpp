#include "ErrorDialogs.h"
#include "EnterKeyUp.h"
#include "Guard.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "ProvaRequest.h"
#include "RecordingMessageBox.h"
#include "ScanExchange.h"
#include "ScanFeedback.h"
#include "ScanFlash.h"
#include "ScanOutcomes.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>



namespace {

// A step shaped like the terminal's: the code scanned into EditCodice goes to the host (once
// per entry of exchanges); when taken, the step moves on to EditNext. A code taken before is
// refused here without a request, as the workflows refuse duplicates.
class ProvaScanStep final : public QWidget
{
public:
    ProvaScanStep()
    {
        resize(376, 608);
        auto *layout = new QVBoxLayout(this);
        EditCodice = new QLineEdit(this);
        EditCodice->setObjectName(QStringLiteral("EditCodice"));
        EditNext = new QLineEdit(this);
        EditNext->setObjectName(QStringLiteral("EditNext"));
        ButtonInvia = new QPushButton(QStringLiteral("Invia"), this);
        layout->addWidget(EditCodice);
        layout->addWidget(EditNext);
        layout->addWidget(ButtonInvia);
        OnEnterKeyUp(EditCodice, [this] { scan(); });
        ConnectClick(ButtonInvia, this, [this] { send(QStringLiteral("Prova/Scan"), EditCodice->text()); });
    }

    QLineEdit *EditCodice;
    QLineEdit *EditNext;
    QPushButton *ButtonInvia;
    QStringList exchanges{QStringLiteral("Prova/Scan")};
    std::function<void()> afterTaken;

private:
    std::unique_ptr<TResponse> send(const QString &path, const QString &code)
    {
        TProvaRequest request;
        request.FCodice = code;
        return PostScan<TResponse>(path, request);
    }

    void scan()
    {
        const QString code = EditCodice->text();
        if (FTaken.contains(code)) {
            EditCodice->clear();
            ShowInfoMessage(this, QStringLiteral("Codice già sparato"));
            return;
        }
        for (const QString &path : exchanges) {
            const std::unique_ptr<TResponse> answer = send(path, code);
            // "3": answered, but nothing done, as scan-and-print reads a status neither 0 nor 1
            // ("nothing printed"); the generic steps refuse it, as any status but 1.
            if (answer && answer->FStatus == u"3") {
                ReportScanOutcome(ScanOutcome::NotDone);
                EditCodice->clear();
                return;
            }
            if (!ScanAccepted(answer.get(), EditCodice, this))
                return;
        }
        FTaken.insert(code);
        EditCodice->clear();
        EditNext->setFocus();
        if (afterTaken)
            afterTaken();
    }

    QSet<QString> FTaken;
};

class RecordingSoundPlayer final : public IScanSoundPlayer
{
public:
    explicit RecordingSoundPlayer(QList<ScanOutcome> &played) : FPlayed(played) {}
    void Play(ScanOutcome outcome) override { FPlayed.append(outcome); }

private:
    QList<ScanOutcome> &FPlayed;
};

const QByteArray taken = "{\"Status\":\"1\",\"Messaggio\":\"\"}";
const QByteArray refused = "{\"Status\":\"0\",\"Messaggio\":\"Codice sconosciuto\"}";
const QByteArray nothingDone = "{\"Status\":\"3\",\"Messaggio\":\"Già stampata\"}";

} // namespace

// What the operator gets after each scan without reading: one flash of the edit and one sound,
// green and high when it was taken, yellow when the host answered that nothing was done, red
// when refused (by the host or the terminal), orange when no answer came.
class TestScanFeedback : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/Prova/Scan", taken);
        LogInForTest(QStringLiteral("D01"));
        FPlayed.clear();
        FFeedback = std::make_unique<ScanOutcomes>();
        InstallScanSoundPlayer(std::make_unique<RecordingSoundPlayer>(FPlayed));
        FStep = std::make_unique<ProvaScanStep>();
        FStep->show();
        FStep->activateWindow();
        FStep->EditCodice->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(FStep.get()));
    }
    void cleanup()
    {
        FStep.reset();
        FFeedback.reset();
        InstallScanSoundPlayer(nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            delete w;
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    void outcome_isGivenOncePerScan_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("company");
        QTest::addColumn<ScanOutcome>("outcome");
        QTest::addColumn<QString>("flashed");

        QTest::newRow("taken: the next step's edit") << taken << 200 << true << ScanOutcome::Accepted << "EditNext";
        QTest::newRow("answered, nothing done") << nothingDone << 200 << true << ScanOutcome::NotDone << "EditCodice";
        QTest::newRow("refused by the host") << refused << 200 << true << ScanOutcome::Refused << "EditCodice";
        QTest::newRow("refused, any status but 1") << QByteArray("{\"Status\":\"2\"}") << 200 << true
                                                   << ScanOutcome::Refused << "EditCodice";
        QTest::newRow("empty answer") << QByteArray() << 200 << true << ScanOutcome::Failed << "EditCodice";
        QTest::newRow("null answer") << QByteArray("null") << 200 << true << ScanOutcome::Failed << "EditCodice";
        QTest::newRow("not an object") << QByteArray("[1]") << 200 << true << ScanOutcome::Failed << "EditCodice";
        QTest::newRow("HTTP error") << taken << 500 << true << ScanOutcome::Failed << "EditCodice";
        QTest::newRow("no company: nothing sent") << taken << 200 << false << ScanOutcome::Failed << "EditCodice";
    }
    void outcome_isGivenOncePerScan()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, company);
        QFETCH(ScanOutcome, outcome);
        QFETCH(QString, flashed);
        LoopbackHost::Answer answer;
        answer.status = status;
        answer.body = body;
        FHost->answer("/Prova/Scan", answer);
        if (!company)
            LogInForTest(QString());

        ScanInto(FStep->EditCodice, QStringLiteral("C001"));

        QCOMPARE(given().size(), 1);
        QCOMPARE(given()[0].outcome, outcome);
        QVERIFY(given()[0].flashed);
        QCOMPARE(given()[0].flashed->objectName(), flashed);
        QVERIFY(given()[0].sound);
        QCOMPARE(FPlayed, QList<ScanOutcome>{outcome});
        const ScanFlash *flash = given()[0].flashed->findChild<ScanFlash *>();
        QVERIFY(flash && flash->isVisible());
        QCOMPARE(flash->colour(), ScanFlash::Colour(outcome));
        // The operator still reads why: the message or the error dialog comes as before, and
        // covering the edit on the hand-held, it flashes in the scan's colour itself.
        QWidget *dialog = nullptr;
        if (outcome == ScanOutcome::NotDone) {
            // Neither the taken scan's green nor a refusal's message: nothing to acknowledge.
            QVERIFY(flash->colour() != ScanFlash::Colour(ScanOutcome::Accepted));
            QVERIFY(flash->colour() != ScanFlash::Colour(ScanOutcome::Failed));
            QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        }
        if (outcome == ScanOutcome::Refused) {
            QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
            dialog = openDialogs<TTermInfoForm>().constFirst();
        }
        if (outcome == ScanOutcome::Failed && status != 200) {
            QVERIFY(visibleErrorDialog());
            dialog = visibleErrorDialog();
        }
        if (dialog) {
            const ScanFlash *dialogFlash = dialog->findChild<ScanFlash *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(dialogFlash && dialogFlash->isVisible());
            QCOMPARE(dialogFlash->colour(), ScanFlash::Colour(outcome));
        }
    }

    void hostDown_fails()
    {
        const QString url = FHost->url();
        FHost.reset();
        WriteSetting(QStringLiteral("Url"), url);

        ScanInto(FStep->EditCodice, QStringLiteral("C001"));

        QCOMPARE(given().size(), 1);
        QCOMPARE(given()[0].outcome, ScanOutcome::Failed);
        QVERIFY(visibleErrorDialog());
        // Kept for the next try, as a failed scan always is.
        QCOMPARE(FStep->EditCodice->text(), QStringLiteral("C001"));
    }

    void localRefusal_duplicate_isRefusedWithoutRequest()
    {
        ScanInto(FStep->EditCodice, QStringLiteral("C001"));
        FStep->EditCodice->setFocus();
        ScanInto(FStep->EditCodice, QStringLiteral("C001"));

        QCOMPARE(FHost->requestsTo("/Prova/Scan"), 1);
        QCOMPARE(given().size(), 2);
        QCOMPARE(given()[1].outcome, ScanOutcome::Refused);
        QCOMPARE(given()[1].flashed, FStep->EditCodice);
    }

    // A scan that makes two exchanges is one scan: the worse outcome wins, given once.
    void twoExchanges_oneFeedback_data()
    {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<ScanOutcome>("outcome");
        QTest::newRow("both taken") << taken << ScanOutcome::Accepted;
        QTest::newRow("second did nothing") << nothingDone << ScanOutcome::NotDone;
        QTest::newRow("second refused") << refused << ScanOutcome::Refused;
        QTest::newRow("second unanswered") << QByteArray() << ScanOutcome::Failed;
    }
    void twoExchanges_oneFeedback()
    {
        QFETCH(QByteArray, second);
        QFETCH(ScanOutcome, outcome);
        FHost->answerJson("/Prova/Stampa", second);
        FStep->exchanges.append(QStringLiteral("Prova/Stampa"));

        ScanInto(FStep->EditCodice, QStringLiteral("C001"));
        QTest::qWait(20); // an acceptance queued for the event loop would show up now

        QCOMPARE(FHost->requestsTo("/Prova/Stampa"), 1);
        QCOMPARE(given().size(), 1);
        QCOMPARE(given()[0].outcome, outcome);
        QCOMPARE(FPlayed.size(), 1);
    }

    // The feedback comes with the answer, not when the handler has finished waiting for the
    // operator in a dialog of its own.
    void acceptance_isGivenWhileTheHandlerWaits()
    {
        int givenWhileWaiting = -1;
        FStep->afterTaken = [&] {
            QEventLoop wait;
            QTimer::singleShot(50, &wait, [&] {
                givenWhileWaiting = int(given().size());
                wait.quit();
            });
            wait.exec();
        };

        ScanInto(FStep->EditCodice, QStringLiteral("C001"));

        QCOMPARE(givenWhileWaiting, 1);
        QCOMPARE(given().size(), 1);
        QCOMPARE(given()[0].outcome, ScanOutcome::Accepted);
    }

    // A question the next scan asks before any outcome is its own: it does not take the
    // colour of the scan before, however quickly it follows.
    void dialogOfTheNextScan_doesNotTakeTheLastScansColour()
    {
        ScanInto(FStep->EditCodice, QStringLiteral("C001"));
        FStep->exchanges.clear();
        FStep->afterTaken = [this] { AskYesNo(FStep.get(), QStringLiteral("Continuare?"), false, [](TModalResult) {}); };
        FStep->EditCodice->setFocus();

        ScanInto(FStep->EditCodice, QStringLiteral("C002"));

        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        const ScanFlash *flash = openDialogs<TTermInfoForm>().constFirst()->findChild<ScanFlash *>();
        QVERIFY(!flash || !flash->isVisible());
        QCOMPARE(given().size(), 1);
    }

    void handlerRaising_fails()
    {
        FStep->afterTaken = [] { throw ETerminalError(QStringLiteral("Errore del passo")); };

        ScanInto(FStep->EditCodice, QStringLiteral("C001"));

        QCOMPARE(given().size(), 1);
        QCOMPARE(given()[0].outcome, ScanOutcome::Failed);
        QVERIFY(visibleErrorDialog());
    }

    void notAScan_givesNoFeedback()
    {
        // A button's exchange, and an Enter in an edit with nothing to report.
        FStep->EditCodice->setText(QStringLiteral("C001"));
        QTest::mouseClick(FStep->ButtonInvia, Qt::LeftButton);
        FStep->exchanges.clear();
        FStep->afterTaken = [] {};
        ScanInto(FStep->EditCodice, QStringLiteral("C002"));
        QTest::qWait(20);

        QCOMPARE(FHost->requestsTo("/Prova/Scan"), 1);
        QVERIFY(given().isEmpty());
        QVERIFY(FPlayed.isEmpty());
    }

    void soundOff_flashesOnly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("sound");
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("0 with spaces") << " 0 " << false;
        QTest::newRow("anything else") << "no" << true;
    }
    void soundOff_flashesOnly()
    {
        QFETCH(QString, value);
        QFETCH(bool, sound);
        if (!value.isNull())
            WriteSetting(QStringLiteral("SuoniLettura"), value);

        ScanInto(FStep->EditCodice, QStringLiteral("C001"));

        QCOMPARE(given().size(), 1);
        QCOMPARE(given()[0].sound, sound);
        QCOMPARE(FPlayed.size(), sound ? 1 : 0);
        QVERIFY(given()[0].flashed->findChild<ScanFlash *>()->isVisible());
    }

    void noPlayer_flashesOnly()
    {
        InstallScanSoundPlayer(nullptr);
        ScanInto(FStep->EditCodice, QStringLiteral("C001"));
        QCOMPARE(given().size(), 1);
        QVERIFY(!given()[0].sound);
    }

    // The flash is brief and never stands in the way: it takes no key, and the next code
    // scanned at once reaches the edit whole.
    void flash_isBriefAndKeepsTheKeyboardAtTheEdit()
    {
        FHost->answerJson("/Prova/Scan", refused);
        ScanInto(FStep->EditCodice, QStringLiteral("C001"));
        const ScanFlash *flash = FStep->EditCodice->findChild<ScanFlash *>();
        QVERIFY(flash && flash->isVisible());
        QCOMPARE(flash->geometry(), FStep->EditCodice->rect());
        QCOMPARE(QApplication::focusWidget(), FStep->EditCodice);

        ScanInto(FStep->EditCodice, QStringLiteral("C002"));

        QCOMPARE(FHost->lastBodyTo("/Prova/Scan"),
                 QByteArray("{\"Codice\":\"C002\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(given().size(), 2);
        // One flash per edit, restarted by each scan, and gone shortly after the last.
        QCOMPARE(FStep->EditCodice->findChildren<ScanFlash *>().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!flash->isVisible(), 5 * ScanFlash::durationMs);
    }

    void scanClosingItsScreen_soundsWithoutFlash()
    {
        FStep->afterTaken = [this] { FStep->close(); };
        ScanInto(FStep->EditCodice, QStringLiteral("C001"));
        QCOMPARE(given().size(), 1);
        QCOMPARE(given()[0].outcome, ScanOutcome::Accepted);
        QCOMPARE(given()[0].flashed, nullptr);
        QCOMPARE(FPlayed.size(), 1);
    }

private:
    const QList<ScanFeedbackGiven> &given() const { return FFeedback->given(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    std::unique_ptr<ProvaScanStep> FStep;
    std::unique_ptr<ScanOutcomes> FFeedback;
    QList<ScanOutcome> FPlayed;
};

QTEST_MAIN(TestScanFeedback)
#include "tst_scanfeedback.moc"
