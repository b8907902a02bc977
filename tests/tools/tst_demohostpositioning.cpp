/*
 * Drives the pallet positioning screen against a demo host process that the fixture starts and
 * stops itself, so a test can restart the host on the same database file and see what it kept.
 * startHost launches the host on port 0 with the database in the test's temporary directory, reads
 * the address from its first output line and stores it as the Url setting. stopHost terminates the
 * host, requires a normal exit with code 0 and appends the host's remaining standard output to
 * FHostLog. Logins and direct pallet queries go through HTTP helpers that bypass the screen; the
 * screen's state is read from the current page of its stacked widget and from named controls.
 */
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "OpenDialogs.h"
#include "PositioningMessages.h"
#include "RecordingMessageBox.h"
#include "RequestChannel.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TPosizPalletMainForm.h"
#include "TTermInfo7Form.h"
#include "TTermInfoForm.h"
#include "Scanner.h"
#include "TerminalError.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// The terminal's pallet positioning against the real demo host process: what the operator
// does on the screen is what the host's database keeps, also across a restart of the host.
class TestDemoHostPositioning : public QObject
{
    Q_OBJECT

private slots:
    // Set once for all tests and not restored; "Pkgs:1.234" below relies on the dot as the Italian
    // group separator.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FDir = std::make_unique<QTemporaryDir>();
        startHost();
    }
    void cleanup()
    {
        delete FScreen.data();
        ClearCurrentSession();
        // The host is killed only if still running, because stopHost may already have stopped it.
        if (FHost && FHost->state() != QProcess::NotRunning) {
            FHost->kill();
            FHost->waitForFinished();
        }
        FHost.reset();
        // The log is cleared so that the line count in the next test starts from nothing.
        FHostLog.clear();
        FDir.reset();
        FMessages.reset();
        FHome.reset();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void positionedPallet_staysThereAfterAHostRestart_data()
    {
        QTest::addColumn<QString>("pallet");
        QTest::addColumn<QString>("label"); // the position's label as scanned
        QTest::addColumn<QString>("floor"); // typed into the floor dialog; empty: no dialog
        QTest::addColumn<QString>("position");

        // In the first row the label carries its floor; in the second the floor dialog asks for it
        // and "2" is typed; in the third the scanned code is itself the position.
        QTest::newRow("shelf label with its floor") << "P1001" << "ABCDEFGHIJ12" << "" << "EFG1HI";
        QTest::newRow("shelf label, floor asked") << "P1004" << "SCAFA0105XXX" << "2" << "A01205";
        QTest::newRow("plain code") << "P1003" << "BAIA02" << "" << "BAIA02";
    }
    void positionedPallet_staysThereAfterAHostRestart()
    {
        QFETCH(QString, pallet);
        QFETCH(QString, label);
        QFETCH(QString, floor);
        QFETCH(QString, position);
        logIn(QStringLiteral("mario"));
        open();

        ScanInto(edit("EditPallet"), pallet);
        // Page 1 is the position step, reached once the host accepts the pallet.
        QCOMPARE(page(), 1);
        QCOMPARE(text("Posizione_LabelPallet"), QStringLiteral("Pallet:") + pallet);
        ScanInto(edit("EditPosiz"), label);
        if (!floor.isEmpty()) {
            QCOMPARE(openDialogs<TTermInfo7Form>().size(), 1);
            // The floor goes into the EditPiano field of the single floor dialog.
            ScanInto(openDialogs<TTermInfo7Form>().constFirst()->EditPiano(), floor);
        }

        // After positioning, the screen is back on page 0 with an empty pallet field and no error
        // dialog.
        QTRY_COMPARE(page(), 0);
        QCOMPARE(edit("EditPallet")->text(), QString());
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        // The host is restarted on the same database file, so the position read below must come
        // from what the host stored.
        stopHost();
        startHost();
        const auto answer = palletAnswer(pallet);
        QVERIFY(answer);
        QCOMPARE(answer->FPosizione, position);
    }

    void hostRefusal_isShownAndTheStepStays_data()
    {
        QTest::addColumn<QString>("pallet");
        QTest::addColumn<QString>("label"); // empty: refused at the pallet step
        QTest::addColumn<QString>("message");

        QTest::newRow("unknown pallet") << "P9999" << "" << "Pallet sconosciuto";
        // A pallet of another company gets the same message as one that does not exist.
        QTest::newRow("another company's pallet") << "P2001" << "" << "Pallet sconosciuto";
        QTest::newRow("unknown position") << "P1001" << "ABCDEFGHIJK2" << "Posizione sconosciuta";
        QTest::newRow("full cell") << "P1001" << "SCAFA0105X10" << "Posizione A01105 occupata";
    }
    void hostRefusal_isShownAndTheStepStays()
    {
        QFETCH(QString, pallet);
        QFETCH(QString, label);
        QFETCH(QString, message);
        logIn(QStringLiteral("mario"));
        open();

        ScanInto(edit("EditPallet"), pallet);
        if (!label.isEmpty())
            ScanInto(edit("EditPosiz"), label);

        // Exactly one info dialog, carrying the host's message.
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), message);
        // The step stays where the refusal came: page 0 for a refused pallet, page 1 for a refused
        // position, with the refused field emptied.
        QCOMPARE(page(), label.isEmpty() ? 0 : 1);
        QCOMPARE(edit(label.isEmpty() ? "EditPallet" : "EditPosiz")->text(), QString());
        // P1001 stays in BAIA01 in every row, so no refusal moves it.
        QCOMPARE(palletAnswer(QStringLiteral("P1001"))->FPosizione, QStringLiteral("BAIA01"));
    }

    // The host's tables for the English operator name the screen's real controls and messages.
    void englishOperator_readsTheScreenInEnglish()
    {
        logIn(QStringLiteral("john"));
        open();

        QCOMPARE(frameText("PosizPalletPalletForm", "LabelTitolo"), QStringLiteral("Scan a pallet"));
        // FindDirectChildrenOnly picks the form's own ButtonChiudi, not a button of the same name
        // inside a frame.
        QCOMPARE(FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly)->text(),
                 QStringLiteral("Close"));
        ScanInto(edit("EditPallet"), QStringLiteral("P1003"));
        QCOMPARE(frameText("PosizPalletPosizForm", "LabelTitolo"), QStringLiteral("Scan a position"));
        QCOMPARE(text("Posizione_LabelDepositante"), QStringLiteral("Owner:BIANCHI"));
        // The package count is grouped with a dot because of the Italian locale set in
        // initTestCase.
        QCOMPARE(text("Posizione_LabelColliPresenti"), QStringLiteral("Pkgs:1.234"));
    }

    // A request that is not the terminal's is refused with HTTP 400, and the host goes on; its
    // log has a line for each request and never the password.
    void foreignRequest_isRefusedAndTheHostGoesOn()
    {
        // A body whose Utente is a number is refused with an HTTP error, which HttpPostJson raises
        // as EHttpError.
        QVERIFY_THROWS_EXCEPTION(EHttpError, HttpPostJson(QStringLiteral("user/login"), QStringLiteral("{\"Utente\":1}")));
        // A wrong password is not an HTTP error: the host answers normally, with status "0".
        const auto refused = login(QStringLiteral("mario"), QStringLiteral("segreta"));
        QVERIFY(refused);
        QCOMPARE(refused->FStatus, QStringLiteral("0"));
        logIn(QStringLiteral("mario"));

        stopHost();
        const QStringList lines = FHostLog.split(u'\n', Qt::SkipEmptyParts);
        // Three requests were made, so there are three log lines, the malformed request first.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(QStringLiteral(" POST /user/login - 400 Richiesta non valida per user/login")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(" POST /user/login mario refused: Utente o password errati")),
                 qPrintable(lines[1]));
        QVERIFY2(lines[2].endsWith(QStringLiteral(" POST /user/login mario ok: Benvenuto mario")), qPrintable(lines[2]));
        QVERIFY(!FHostLog.contains(QStringLiteral("segreta")));
    }

private:
    void startHost()
    {
        FHost = std::make_unique<QProcess>();
        FHost->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FHost->start(QStringLiteral(WMS_DEMOHOST),
                     {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                      FDir->filePath(QStringLiteral("demo.sqlite"))});
        QTRY_VERIFY_WITH_TIMEOUT(FHost->canReadLine() || FHost->state() == QProcess::NotRunning, 20000);
        const QString url = QString::fromUtf8(FHost->readLine()).trimmed();
        QVERIFY2(url.startsWith(QStringLiteral("http://127.0.0.1:")), qPrintable(url));
        WriteSetting(QStringLiteral("Url"), url);
    }

    // Stops the host as Ctrl+C does, and keeps what it logged.
    void stopHost()
    {
        FHost->terminate();
        // Standard output is read only after the host has exited, so FHostLog gets every line it
        // wrote.
        QVERIFY(FHost->waitForFinished(20000));
        FHostLog += QString::fromUtf8(FHost->readAllStandardOutput());
        // A normal exit with code 0 means the host ended on its own after the signal rather than
        // being killed.
        QCOMPARE(FHost->exitStatus(), QProcess::NormalExit);
        QCOMPARE(FHost->exitCode(), 0);
    }

    static std::unique_ptr<TLoginResponse> login(const QString &utente, const QString &password)
    {
        // Returns null when the answer does not parse.
        return JsonToObject<TLoginResponse>(
            HttpPostJson(QStringLiteral("user/login"), ObjectToJsonString(TOlvanUserLoginRequest{utente, password})));
    }

    // Logs in through the host, as the login screen does, with the name as password.
    void logIn(const QString &utente)
    {
        const auto answer = login(utente, utente);
        QVERIFY(answer && answer->isSuccess());
        SetCurrentSession(std::make_shared<TSessione>(TSessione{answer->FUserId, utente, utente, answer->FDitta}));
    }

    // Reads a pallet's position straight from the host's InputPallet answer, without the screen;
    // only FSegnaPallet is set in the request.
    static std::unique_ptr<TPosizPalletPalletResponse> palletAnswer(const QString &segnaPallet)
    {
        TPosizPalletPalletRequest request;
        request.FSegnaPallet = segnaPallet;
        QString answer;
        SendRequest(QStringLiteral("PosizPallet/InputPallet"), request, answer);
        return JsonToObject<TPosizPalletPalletResponse>(answer);
    }

    void open()
    {
        // The form has no parent, so it is a top-level window, and cleanup deletes it through
        // FScreen.
        FScreen = new TPosizPalletMainForm(nullptr);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
    }
    QLineEdit *edit(const char *name) const { return FScreen->findChild<QLineEdit *>(QLatin1String(name)); }
    QString text(const char *name) const { return FScreen->findChild<QLabel *>(QLatin1String(name))->text(); }
    QString frameText(const char *frame, const char *label) const
    {
        // The label is looked up inside the named frame, since several frames have a LabelTitolo.
        return FScreen->findChild<QWidget *>(QLatin1String(frame))->findChild<QLabel *>(QLatin1String(label))->text();
    }
    int page() const
    {
        // The current page of the stacked widget: 0 for the pallet step, 1 for the position step.
        return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlPosizPallet"))->currentIndex();
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QProcess> FHost;
    QString FHostLog; // the request lines, after the address
    QPointer<TPosizPalletMainForm> FScreen;
};

QTEST_MAIN(TestDemoHostPositioning)
#include "tst_demohostpositioning.moc"
