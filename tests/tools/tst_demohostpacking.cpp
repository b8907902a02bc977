/*
 * Drives the packing form through whole pickings against a demo host started as a child process
 * for each test, and checks the frames and dialogs that the host's answers produce. init starts
 * the host on port 0 with a database path in a new temporary directory, reads the address the host
 * prints as its first line, stores it as the Url setting and logs mario in. cleanup waits for the
 * form's session to go idle, deletes the form, drains the background request pool and kills the
 * host, so each test begins with no data left by another. The frame, scan and label helpers always
 * act on whichever LabrixECommerce frame is visible at that moment.
 */
#include "BackgroundRequest.h"
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "OpenDialogs.h"
#include "Scanner.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestHome.h"
#include "TLabrixECommerceForm.h"
#include "TLabrixECommerceSession.h"
#include "Touch.h"
#include "TTermInfoForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

// A whole picking on the packing screens against the real demo host process: the pick list
// whose product's EAN is another's code, a carton type, the articles, the confirmation, and
// the same pick list refused once confirmed.
class TestDemoHostPacking : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FDir = std::make_unique<QTemporaryDir>();
        FHost = std::make_unique<QProcess>();
        FHost->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Port 0 leaves the choice of port to the host, which is why the address has to be read
        // from its output rather than known in advance.
        FHost->start(QStringLiteral(WMS_DEMOHOST), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                                                    FDir->filePath(QStringLiteral("demo.sqlite"))});
        // Waits up to 20 s for the first line. The NotRunning branch ends the wait early if the
        // host exits; readLine then gives an empty address, and the prefix check below fails and
        // shows it.
        QTRY_VERIFY_WITH_TIMEOUT(FHost->canReadLine() || FHost->state() == QProcess::NotRunning, 20000);
        const QString url = QString::fromUtf8(FHost->readLine()).trimmed();
        QVERIFY2(url.startsWith(QStringLiteral("http://127.0.0.1:")), qPrintable(url));
        // The address is written before the login below, which posts only the relative path
        // user/login.
        WriteSetting(QStringLiteral("Url"), url);
        // Name and password are both mario. The user id and company from the answer go into the
        // session that the screens' requests are made with.
        const auto answer = JsonToObject<TLoginResponse>(HttpPostJson(
            QStringLiteral("user/login"), ObjectToJsonString(TOlvanUserLoginRequest{QStringLiteral("mario"), QStringLiteral("mario")})));
        QVERIFY(answer && answer->isSuccess());
        SetCurrentSession(std::make_shared<TSessione>(
            TSessione{answer->FUserId, QStringLiteral("mario"), QStringLiteral("mario"), answer->FDitta}));
    }
    void cleanup()
    {
        // Passes at once when no form was made or the form has no session; otherwise the form is
        // deleted only once its session has no request in flight.
        QTRY_VERIFY(!FScreen || !FScreen->Session() || !FScreen->Session()->IsBusy());
        delete FScreen.data();
        // Waits for every queued background request to finish before the host is killed below.
        BackgroundRequestPool()->waitForDone();
        ClearCurrentSession();
        // The host may already have exited; it is killed only if still running, then reaped before
        // the QProcess is destroyed.
        if (FHost && FHost->state() != QProcess::NotRunning) {
            FHost->kill();
            FHost->waitForFinished();
        }
        FHost.reset();
        FDir.reset();
        FHome.reset();
        // Every top-level widget, dialogs included, must be gone, so a leftover dialog fails this
        // test instead of showing up in the next one.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void wholePicking_confirmedOnce()
    {
        FScreen = new TLabrixECommerceForm(nullptr);
        FScreen->show();
        QVERIFY(QTest::qWaitForWindowActive(FScreen));
        // Scanning the pick list moves to the carton-type frame, which shows the proposed carton
        // model and a total of 3 packages.
        scan(QStringLiteral("LAV-1002"));
        QTRY_COMPARE(frame()->objectName(), QStringLiteral("LabrixECommerceTipoCrtFrame"));
        QCOMPARE(label("LabelModelloCrt"), QStringLiteral("Scatola media 40x30x25"));
        QCOMPARE(label("LabelTotColli"), QStringLiteral("3"));
        // The scanned carton code replaces the proposed medium box with the small one and moves on
        // to the articles frame.
        scan(QStringLiteral("CT-S"));
        QTRY_COMPARE(frame()->objectName(), QStringLiteral("LabrixECommerceArticoliFrame"));
        QCOMPARE(label("LabelModelloCrt"), QStringLiteral("Scatola piccola 30x20x15"));
        // "ART-400" is ART-300's EAN: it packs ART-300, and a second time it is complete.
        scan(QStringLiteral("ART-400"));
        scan(QStringLiteral("ART-400"));
        // The second scan of the same code opens exactly one info dialog naming the code as
        // scanned, not the article it stands for.
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(),
                 QStringLiteral("Articolo \"ART-400\" già completamente evaso"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonOk"));
        // Scanning the 13-digit code twice completes the picking, which the LabelPickingCompletato
        // label then shows.
        scan(QStringLiteral("8004000000018"));
        scan(QStringLiteral("8004000000018"));
        QVERIFY(frame()->findChild<QLabel *>(QStringLiteral("LabelPickingCompletato"))->isVisible());
        // ButtonFunc2 asks for confirmation, which is answered with ButtonSi; the form then
        // returns to the pick-list frame and reports the confirmation.
        TOUCH(frame()->findChild<QPushButton *>(QStringLiteral("ButtonFunc2")));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonSi"));
        QTRY_COMPARE(frame()->objectName(), QStringLiteral("LabrixECommercePkListFrame"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(), QStringLiteral("Conferma effettuata"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonOk"));

        // The same pick list, scanned again after confirmation, is refused with a dialog, and the
        // form stays on the pick-list frame.
        scan(QStringLiteral("LAV-1002"));
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(),
                 QStringLiteral("Lavorazione LAV-1002 già confermata"));
        QCOMPARE(frame()->objectName(), QStringLiteral("LabrixECommercePkListFrame"));
    }

    // The two seeded codes of a host gone wrong: refused by the terminal where they arrive.
    void hostGoneWrong_refusedWhereItArrives()
    {
        // The form has no parent, so it is a top-level window, and cleanup deletes it explicitly.
        FScreen = new TLabrixECommerceForm(nullptr);
        FScreen->show();
        QVERIFY(QTest::qWaitForWindowActive(FScreen));
        scan(QStringLiteral("LAV-1003"));
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(),
                 QStringLiteral("La lavorazione \"LAV-1003\" non contiene articoli da imballare"));
        QCOMPARE(frame()->objectName(), QStringLiteral("LabrixECommercePkListFrame"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonOk"));

        scan(QStringLiteral("LAV-1001"));
        // LAV-1001 is accepted, so the carton step is reached, and there the CT-ROTTO carton code
        // is refused.
        QTRY_COMPARE(frame()->objectName(), QStringLiteral("LabrixECommerceTipoCrtFrame"));
        scan(QStringLiteral("CT-ROTTO"));
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(),
                 QStringLiteral("L'host non ha indicato il tipo del cartone \"CT-ROTTO\": leggere di nuovo il cartone"));
        // After the refusal the carton-type frame stays, so the carton can be scanned again.
        QCOMPARE(frame()->objectName(), QStringLiteral("LabrixECommerceTipoCrtFrame"));
    }

private:
    // Looks only at the form's direct children. It returns the first visible one whose object name
    // begins with LabrixECommerce, or null when none is visible.
    QWidget *frame() const
    {
        for (QWidget *w : FScreen->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(u"LabrixECommerce") && w->isVisible())
                return w;
        return nullptr;
    }
    // Looks up EditBarcode again on each call, so scans reach the field of the frame shown at that
    // moment.
    void scan(const QString &code) { ScanInto(frame()->findChild<QLineEdit *>(QStringLiteral("EditBarcode")), code); }
    QString label(const char *name) const { return frame()->findChild<QLabel *>(QLatin1String(name))->text(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QProcess> FHost;
    // A QPointer turns null if the form is destroyed elsewhere; cleanup's delete of data() then
    // does nothing.
    QPointer<TLabrixECommerceForm> FScreen;
};

QTEST_MAIN(TestDemoHostPacking)
#include "tst_demohostpacking.moc"
