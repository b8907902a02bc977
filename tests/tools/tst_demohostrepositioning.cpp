/*
 * Starts the demo host as a child process on a free port with a throwaway database, and points the
 * terminal's Url setting at it. It logs in by calling the host directly, moves two packages onto
 * pallet P1005 in the repositioning form, and sees one move refused. It then opens pallet
 * positioning to check that the package counts reflect the moves. The forms are held in QPointers,
 * so deleting them mid-test leaves cleanup a null to delete. Cleanup stops the host before its
 * database directory is removed.
 */
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TPosizPalletMainForm.h"
#include "TRiposizColliMainForm.h"
#include "TTermInfoForm.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// Package repositioning against the real demo host process, followed by pallet positioning of
// the same pallets: the moves show in the pallets' package counts.
class TestDemoHostRepositioning : public QObject
{
    Q_OBJECT

private slots:
    // The expected label texts are in Italian format, so the default locale is fixed before any
    // form is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FDir = std::make_unique<QTemporaryDir>();
        FHost = std::make_unique<QProcess>();
        // The host's error output goes straight to the test log, so the first line read from
        // standard output is its address.
        FHost->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FHost->start(QStringLiteral(WMS_DEMOHOST),
                     {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                      FDir->filePath(QStringLiteral("demo.sqlite"))});
        // Waits for the address line, or for the host to exit; if it exited, the line read is
        // empty and the prefix check below fails with it.
        QTRY_VERIFY_WITH_TIMEOUT(FHost->canReadLine() || FHost->state() == QProcess::NotRunning, 20000);
        const QString url = QString::fromUtf8(FHost->readLine()).trimmed();
        // Port 0 lets the host choose a free port, which it reports only in this line.
        QVERIFY2(url.startsWith(QStringLiteral("http://127.0.0.1:")), qPrintable(url));
        WriteSetting(QStringLiteral("Url"), url);
    }
    void cleanup()
    {
        // Deleting through a QPointer already cleared by the test is a null delete; forms go
        // before the session and host they depend on.
        delete FRiposiz.data();
        delete FPosiz.data();
        ClearCurrentSession();
        FHost->terminate();
        // The host must have exited before the temporary directory holding its SQLite file is
        // removed.
        FHost->waitForFinished(20000);
        FHost.reset();
        FDir.reset();
        FMessages.reset();
        FHome.reset();
        // Confirms no forms or dialogs survived, so the next test starts clean.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void movedPackages_showInPalletPositioning()
    {
        logIn(QStringLiteral("mario"));
        FRiposiz = new TRiposizColliMainForm(nullptr);
        FRiposiz->show();
        QApplication::setActiveWindow(FRiposiz);

        ScanInto(riposizEdit("EditPallet"), QStringLiteral("P1005"));
        QCOMPARE(riposizText("LabelPallet"), QStringLiteral("Pallet: P1005"));
        ScanInto(riposizEdit("EditCollo"), QStringLiteral("C1001-01"));
        ScanInto(riposizEdit("EditCollo"), QStringLiteral("C1001-02"));
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        // The counter button shows how many packages were moved onto the pallet so far.
        QCOMPARE(FRiposiz->findChild<QPushButton *>(QStringLiteral("ButtonContatore"))->text(), QStringLiteral("2"));
        // a package without a lot may not go onto this pallet
        ScanInto(riposizEdit("EditCollo"), QStringLiteral("C1001-07"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(),
                 QStringLiteral("Collo C1001-07 senza lotto: il pallet P1005 richiede il lotto"));
        // The info dialog is deleted so it does not stay as a top-level window.
        delete openDialogs<TTermInfoForm>().constFirst();
        // Deleting the form nulls FRiposiz, so cleanup has nothing left to delete.
        delete FRiposiz.data();

        FPosiz = new TPosizPalletMainForm(nullptr);
        FPosiz->show();
        QApplication::setActiveWindow(FPosiz);
        ScanInto(FPosiz->findChild<QLineEdit *>(QStringLiteral("EditPallet")), QStringLiteral("P1005"));
        // The two packages moved above appear in P1005's count.
        QCOMPARE(posizText("Posizione_LabelColliPresenti"), QStringLiteral("Colli pres.:2"));
        // Cancel clears the current pallet so another one can be scanned.
        FPosiz->findChild<QPushButton *>(QStringLiteral("ButtonAnnulla"))->click();
        ScanInto(FPosiz->findChild<QLineEdit *>(QStringLiteral("EditPallet")), QStringLiteral("P1001"));
        QCOMPARE(posizText("Posizione_LabelColliPresenti"), QStringLiteral("Colli pres.:10"));
    }

private:
    void logIn(const QString &utente)
    {
        // Logs in straight through the host's login endpoint, using the name as password,
        // bypassing the login form; the session gets the user id and company the host returns.
        const auto answer = JsonToObject<TLoginResponse>(
            HttpPostJson(QStringLiteral("user/login"), ObjectToJsonString(TOlvanUserLoginRequest{utente, utente})));
        QVERIFY(answer && answer->isSuccess());
        SetCurrentSession(std::make_shared<TSessione>(TSessione{answer->FUserId, utente, utente, answer->FDitta}));
    }
    QLineEdit *riposizEdit(const char *name) const { return FRiposiz->findChild<QLineEdit *>(QLatin1String(name)); }
    QString riposizText(const char *name) const { return FRiposiz->findChild<QLabel *>(QLatin1String(name))->text(); }
    QString posizText(const char *name) const { return FPosiz->findChild<QLabel *>(QLatin1String(name))->text(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QProcess> FHost;
    QPointer<TRiposizColliMainForm> FRiposiz;
    QPointer<TPosizPalletMainForm> FPosiz;
};

QTEST_MAIN(TestDemoHostRepositioning)
#include "tst_demohostrepositioning.moc"
