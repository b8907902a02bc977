/*
 * Drives the packing screen with simulated scans and touches against a loopback host that init
 * scripts with answers for the pick list, the carton type, the confirmation and the user calls.
 * Each test opens the screen with open() or openCarton() and finds the one visible step frame with
 * visibleFrameOf. It then reads labels, buttons, the band's fill and the carton lines by object
 * name. cleanup first waits until the screen's session is no longer busy, then deletes the widgets
 * and drains the background request pool before the host goes away.
 */
#include "BackgroundRequest.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "Scanner.h"
#include "ScanOutcomes.h"
#include "SettingsStore.h"
#include "TControlliColliForm.h"
#include "TestHome.h"
#include "TestSession.h"
#include "TLabrixECommerceForm.h"
#include "TLabrixECommerceSession.h"
#include "Touch.h"
#include "TProgressFrame.h"
#include "TTermInfoForm.h"
#include "WorkJournal.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTreeWidget>

namespace {

// One carton of model "Scatola 30x20" holding 2 of A (EAN 800A) and 1 of B (EAN 800B): 2 + 1 gives
// the total of 3 shown on the carton type step.
const QByteArray pickList =
    R"({"Status":"1","Picking":{"Barcode":"LAV-77","Cartoni":[{"Tipo":{"Barcode":"CT1","Modello":"Scatola 30x20"},)"
    R"("Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":2},{"Prodotto":{"Codice":"B","EAN":"800B"},"Quantita":1}]}]}})";

// The 300 ms delay keeps the request in flight long enough for a test to see the overlay and to
// try a second scan and a close meanwhile.
LoopbackHost::Answer slowly(const QByteArray &body)
{
    LoopbackHost::Answer a;
    a.body = body;
    a.delay = std::chrono::milliseconds(300);
    return a;
}

// The band's background is the palette's Window role; tintOf reads the Button role instead.
QColor fillOf(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

QColor tintOf(const QPushButton *b)
{
    return b->palette().color(QPalette::Button);
}

} // namespace

// The packing screens driven by keys and touches: one frame per step, the busy overlay during a
// host call, the article frame's colours and buttons per mode, the carton detail and the
// confirmation; opened from the checks menu.
class TestLabrixECommerceForm : public QObject
{
    Q_OBJECT

private slots:
    // A test replaces any of these answers with answer or answerJson before calling open().
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        FHost->answerJson("/Labrix/E-Commerce/ScanPkList", pickList);
        FHost->answerJson("/Labrix/E-Commerce/ScanTipoCartone",
                          R"({"Status":"1","TipoCartone":{"Barcode":"CT2","Modello":"Scatola 40x30"}})");
        FHost->answerJson("/Labrix/E-Commerce/Conferma", R"({"Status":"1"})");
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        // The Url setting is what points the screen's requests at FHost.
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // Passes when there is no screen, no session or an idle session. Deleting the screen while
        // a host call is pending is therefore avoided.
        QTRY_VERIFY(!FScreen || !FScreen->Session() || !FScreen->Session()->IsBusy());
        delete FScreen.data();
        delete FMenu.data();
        // Runs after the widgets are deleted and before the host is reset, so queued requests end
        // while the host still listens.
        BackgroundRequestPool()->waitForDone();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
        // Messages and menus must be gone too, or openDialogs in the next test would count them.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void opened_showsThePickListStepWithTheFocusInItsEdit()
    {
        open();
        QCOMPARE(FScreen->windowTitle(), QStringLiteral("Form2"));
        QWidget *frame = visibleFrame();
        QCOMPARE(frame->objectName(), QStringLiteral("LabrixECommercePkListFrame"));
        QCOMPARE(label(frame, "LabelTitolo")->text(), QStringLiteral("Scansionare una lavorazione"));
        QTRY_COMPARE(QApplication::focusWidget(), edit(frame));
        QTest::keyClick(edit(frame), Qt::Key_Return);
        // Enter on an empty edit sends nothing to the host.
        QCOMPARE(FHost->requestCount(), 0);
    }

    // While the host has the pick list, the overlay covers the screen and takes the keys.
    void pickListScan_overlayUntilTheAnswerThenCartonTypeStep()
    {
        FHost->answer("/Labrix/E-Commerce/ScanPkList", slowly(pickList));
        open();
        QLineEdit *scan = edit(visibleFrame());
        ScanInto(scan, QStringLiteral("LAV-77"));
        // The edit is cleared at once, before the host's answer arrives.
        QCOMPARE(scan->text(), QString());
        auto *overlay = FScreen->findChild<TProgressFrame *>();
        QVERIFY(overlay && overlay->isVisible() && overlay->Active());
        QVERIFY(!isTouchable(button(visibleFrame(), "ButtonChiudi")));
        // A second scan and "Chiudi" meanwhile: dropped by the overlay, refused by the screen.
        ScanIntoFocusedWindow(QStringLiteral("LAV78"));
        // close() returns false while the request is pending, and the screen stays up.
        QVERIFY(!FScreen->close());
        QVERIFY(FScreen->isVisible());
        QTRY_COMPARE(visibleFrame()->objectName(), QStringLiteral("LabrixECommerceTipoCrtFrame"));
        QVERIFY(!overlay->isVisible());
        QVERIFY(!overlay->Active());
        QCOMPARE(FHost->requestCount(), 1);
        // Only one request reached the host, so the second scan never went out. The body joins the
        // barcode with the session's user id and company.
        QCOMPARE(FHost->requests()[0].body, QByteArray(R"({"Barcode":"LAV-77","UtenteId":7,"Ditta":"D01"})"));
        QWidget *frame = visibleFrame();
        QCOMPARE(label(frame, "LabelModelloCrt")->text(), QStringLiteral("Scatola 30x20"));
        // 3 is the sum of the pick list's quantities, 2 of A plus 1 of B.
        QCOMPARE(label(frame, "LabelTotColli")->text(), QStringLiteral("3"));
        QVERIFY(!button(frame, "ButtonAnnulla")->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), edit(frame));
    }

    void pickListRefused_messageThenThePickListStepAgain()
    {
        // Status "0" is a refusal, and its Messaggio is the text the operator reads.
        FHost->answerJson("/Labrix/E-Commerce/ScanPkList", R"({"Status":"0","Messaggio":"Lavorazione chiusa"})");
        open();
        ScanInto(edit(visibleFrame()), QStringLiteral("LAV-77"));
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(), QStringLiteral("Lavorazione chiusa"));
        QCOMPARE(visibleFrame()->objectName(), QStringLiteral("LabrixECommercePkListFrame"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonOk"));
        QTRY_COMPARE(QApplication::focusWidget(), edit(visibleFrame()));
    }

    // The host's answers come after the scan's handler has returned, and articles are taken
    // without the host: each scan still gets its one feedback, on the edit then in front.
    void eachScan_givesItsFeedback()
    {
        // Records the outcome and the flashed widget of each scan's feedback, in order.
        ScanOutcomes feedback;
        FHost->answer("/Labrix/E-Commerce/ScanPkList", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        open();
        // Scans, waits for the expected feedback count, dismisses any message and waits for focus
        // back in the edit. This way each scan starts from the same state.
        const auto scan = [&](const char *code, qsizetype feedbackCount) {
            ScanInto(edit(visibleFrame()), QLatin1String(code));
            QTRY_COMPARE(feedback.outcomes().size(), feedbackCount);
            for (TTermInfoForm *message : openDialogs<TTermInfoForm>())
                TOUCH(buttonOf(message, "ButtonOk"));
            QTRY_COMPARE(QApplication::focusWidget(), edit(visibleFrame()));
        };
        scan("LAV-77", 1);
        FHost->answerJson("/Labrix/E-Commerce/ScanPkList", R"({"Status":"0","Messaggio":"Lavorazione chiusa"})");
        scan("LAV-77", 2);
        FHost->answerJson("/Labrix/E-Commerce/ScanPkList", pickList);
        scan("LAV-77", 3);
        scan("CT2", 4);
        scan("800A", 5);
        scan("Z9", 6);

        // Traced: HTTP 500 gives Failed, Status "0" gives Refused, the pick list and CT2 are
        // Accepted, and 800A is Accepted without a request. Z9 is not in the list and gives
        // Refused.
        QCOMPARE(feedback.outcomes(), (QList<ScanOutcome>{ScanOutcome::Failed, ScanOutcome::Refused, ScanOutcome::Accepted,
                                                          ScanOutcome::Accepted, ScanOutcome::Accepted, ScanOutcome::Refused}));
        QCOMPARE(feedback.flashed(), QStringList(6, QStringLiteral("EditBarcode")));
    }

    // The article frame through its modes: colours, buttons, counter and lines.
    void articleModes()
    {
        // An empty carton shows counter 0, no lines, a white band and only "Del. Crt." in red.
        openCarton();
        QWidget *frame = visibleFrame();
        QCOMPARE(frame->objectName(), QStringLiteral("LabrixECommerceArticoliFrame"));
        QCOMPARE(label(frame, "LabelModelloCrt")->text(), QStringLiteral("Scatola 40x30"));
        QCOMPARE(label(frame, "LabelContatore")->text(), QStringLiteral("0"));
        QCOMPARE(lines(), QStringList());
        QVERIFY(!button(frame, "ButtonFunc1")->isVisible());
        QCOMPARE(button(frame, "ButtonFunc2")->text(), QStringLiteral("Del. Crt."));
        QCOMPARE(tintOf(button(frame, "ButtonFunc2")), QColor::fromRgba(0xFFFF0000));
        QCOMPARE(fillOf(band()), QColor::fromRgba(0xFFFFFFFF));

        // The EAN 800A is shown as code A. The first article swaps "Del. Crt." for "Del. Collo" on
        // Func1.
        ScanInto(edit(frame), QStringLiteral("800A"));
        QCOMPARE(label(frame, "LabelContatore")->text(), QStringLiteral("1"));
        QCOMPARE(lines(), QStringList{QStringLiteral("A 1")});
        QCOMPARE(button(frame, "ButtonFunc1")->text(), QStringLiteral("Del. Collo"));
        QCOMPARE(tintOf(button(frame, "ButtonFunc1")), QColor::fromRgba(0xFFFF0000));
        QVERIFY(!button(frame, "ButtonFunc2")->isVisible());

        // Remove mode turns the band red and offers "Add. Collo" in green.
        TOUCH(button(frame, "ButtonFunc1"));
        QCOMPARE(fillOf(band()), QColor::fromRgba(0xFFFF0000));
        QCOMPARE(button(frame, "ButtonFunc1")->text(), QStringLiteral("Add. Collo"));
        QCOMPARE(tintOf(button(frame, "ButtonFunc1")), QColor::fromRgba(0xFF008000));
        // Scanning A by code in remove mode takes one A out and returns to add mode: the band is
        // white again and the counter is 0.
        ScanInto(edit(frame), QStringLiteral("A"));
        QCOMPARE(fillOf(band()), QColor::fromRgba(0xFFFFFFFF));
        QCOMPARE(lines(), QStringList());
        QCOMPARE(label(frame, "LabelContatore")->text(), QStringLiteral("0"));

        // A, B, A brings the carton to A 2 and B 1, matching the pick list. The edit then hides,
        // the band turns green and Func2 becomes "Conferma".
        for (const char *code : {"A", "B", "A"})
            ScanInto(edit(frame), QLatin1String(code));
        QVERIFY(!edit(frame)->isVisible());
        QVERIFY(label(frame, "LabelPickingCompletato")->isVisible());
        QCOMPARE(label(frame, "LabelPickingCompletato")->text(), QStringLiteral("PICKING COMPLETATO"));
        QCOMPARE(fillOf(band()), QColor::fromRgba(0xFF00FF00));
        QCOMPARE(label(frame, "LabelTitolo")->text(), QString());
        QCOMPARE(button(frame, "ButtonFunc1")->text(), QStringLiteral("Del. Collo"));
        QCOMPARE(tintOf(button(frame, "ButtonFunc1")), QColor::fromRgba(0xFFFF0000));
        QCOMPARE(button(frame, "ButtonFunc2")->text(), QStringLiteral("Conferma"));
        QCOMPARE(tintOf(button(frame, "ButtonFunc2")), QColor::fromRgba(0xFF008000));
        QCOMPARE(lines(), (QStringList{QStringLiteral("A 2"), QStringLiteral("B 1")}));
        // Only the pick list and the carton type went to the host, because articles are taken
        // locally.
        QCOMPARE(FHost->requestCount(), 2);
    }

    void refusedArticle_messageAndTheSameMode()
    {
        openCarton();
        ScanInto(edit(visibleFrame()), QStringLiteral("Z9"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(),
                 QStringLiteral("Articolo \"Z9\" non riconosciuto o non richiesto"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonOk"));
        // A refused article leaves the mode unchanged, so the band stays white.
        QCOMPARE(fillOf(band()), QColor::fromRgba(0xFFFFFFFF));
        QTRY_COMPARE(QApplication::focusWidget(), edit(visibleFrame()));
    }

    void cartonDetail_listsTheCartonAndReturnsToTheMode()
    {
        openCarton();
        ScanInto(edit(visibleFrame()), QStringLiteral("A"));
        TOUCH(button(visibleFrame(), "ButtonFunc1")); // remove mode
        TOUCH(button(visibleFrame(), "ButtonDettCrt"));
        QWidget *detail = visibleFrame();
        QCOMPARE(detail->objectName(), QStringLiteral("LabrixECommerceDettCrtFrame"));
        auto *combo = detail->findChild<QComboBox *>(QStringLiteral("ComboCrt"));
        QCOMPARE(combo->count(), 1);
        // With one A scanned, the single entry shows carton 1, its model and (1).
        QCOMPARE(combo->currentText(), QStringLiteral("1. Scatola 40x30 (1)"));
        QCOMPARE(lines(detail), QStringList{QStringLiteral("A 1")});
        TOUCH(button(detail, "ButtonChiudi"));
        QCOMPARE(visibleFrame()->objectName(), QStringLiteral("LabrixECommerceArticoliFrame"));
        // Closing the detail returns to the remove mode entered before it: the band is red.
        QCOMPARE(fillOf(band()), QColor::fromRgba(0xFFFF0000));
    }

    void confirmation_sentAfterYesThenThePickListStep()
    {
        openCarton();
        for (const char *code : {"A", "A", "B"})
            ScanInto(edit(visibleFrame()), QLatin1String(code));
        TOUCH(button(visibleFrame(), "ButtonFunc2"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(), QStringLiteral("Confermare il picking?"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonSi"));
        // After "Si" the question is replaced by the host's confirmation message.
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QTRY_COMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(), QStringLiteral("Conferma effettuata"));
        // requests[2] is the third request, after the pick list and the carton type. It carries
        // CT2 as the carton type and the scanned quantities.
        QCOMPARE(FHost->requests()[2].body,
                 QByteArray(R"({"Picking":{"Barcode":"LAV-77","Cartoni":[{"Tipo":{"Barcode":"CT2","Modello":"Scatola 40x30"},)"
                            R"("Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":2},)"
                            R"({"Prodotto":{"Codice":"B","EAN":"800B"},"Quantita":1}]}]},"UtenteId":7,"Ditta":"D01"})"));
        // The pick list step is already showing behind the message.
        QCOMPARE(visibleFrame()->objectName(), QStringLiteral("LabrixECommercePkListFrame"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonOk"));
        QTRY_COMPARE(QApplication::focusWidget(), edit(visibleFrame()));
    }

    // A scanner's Enter while "Abbandonare l'operazione corrente?" is up answers nothing.
    void leaveQuestion_answeredByTouchNotByAScan()
    {
        openCarton();
        ScanInto(edit(visibleFrame()), QStringLiteral("A"));
        TOUCH(button(visibleFrame(), "ButtonChiudi"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        // Waits until the question's window has focus, so the scan below goes to the question.
        QTRY_VERIFY(QGuiApplication::focusWindow() == openDialogs<TTermInfoForm>()[0]->windowHandle());
        ScanIntoFocusedWindow(QStringLiteral("800A"));
        // The scan answered nothing: the question is still up and the carton still holds only "A
        // 1".
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QVERIFY(FScreen->isVisible());
        QCOMPARE(lines(), QStringList{QStringLiteral("A 1")});
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonNo"));
        QVERIFY(FScreen->isVisible());
        TOUCH(button(visibleFrame(), "ButtonChiudi"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonSi"));
        // "Si" closes the screen, which the QPointer then reads as null.
        QTRY_VERIFY(!FScreen);
    }

    // The job is in the journal, a row for each carton and article, until the host has the
    // confirmation or the operator leaves the job.
    void job_isJournalledUntilConfirmedOrLeft_data()
    {
        // ending names the button that ends the job. afterwards is the frame expected next, or
        // empty when the screen closes.
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("Conferma") << QByteArray("ButtonFunc2") << QStringLiteral("LabrixECommercePkListFrame");
        QTest::newRow("Chiudi") << QByteArray("ButtonChiudi") << QString();
    }
    void job_isJournalledUntilConfirmedOrLeft()
    {
        QFETCH(QByteArray, ending);
        QFETCH(QString, afterwards);
        openCarton();
        for (const char *code : {"A", "A", "B"})
            ScanInto(edit(visibleFrame()), QLatin1String(code));
        // 4 rows: one for the carton and one for each of the three scans.
        QCOMPARE(journalledSteps(), 4);

        // The picking is complete, so Func2 is "Conferma". Both endings ask a question that is
        // answered "Si".
        TOUCH(button(visibleFrame(), ending.constData()));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonSi"));

        if (afterwards.isEmpty())
            QTRY_VERIFY(!FScreen);
        else
            QTRY_COMPARE(visibleFrame()->objectName(), afterwards);
        // -1 means the journal no longer holds the job.
        QCOMPARE(journalledSteps(), -1);
    }

    void delCrt_backToTheCartonTypeStep()
    {
        openCarton();
        // On an empty carton Func2 is "Del. Crt.".
        TOUCH(button(visibleFrame(), "ButtonFunc2"));
        QCOMPARE(openDialogs<TTermInfoForm>()[0]->LabelInfo()->text(),
                 QStringLiteral("Rimuovere dal picking il cartone corrente?"));
        TOUCH(buttonOf(openDialogs<TTermInfoForm>()[0], "ButtonSi"));
        QCOMPARE(visibleFrame()->objectName(), QStringLiteral("LabrixECommerceTipoCrtFrame"));
        // Annulla stays hidden on the carton type step, as after the pick list.
        QVERIFY(!button(visibleFrame(), "ButtonAnnulla")->isVisible());
    }

    // Entry 4 of the checks menu opens a new packing screen, releasing the one before.
    void checksMenuEntry4_opensPackingAndReleasesThePrevious()
    {
        FMenu = new TControlliColliForm(nullptr);
        FMenu->show();
        auto *entry = FMenu->findChild<QPushButton *>(QStringLiteral("ButtonLabrixECommmerce"));
        // The first click creates the screen as a child of the menu.
        QTest::mouseClick(entry, Qt::LeftButton);
        const QList<TLabrixECommerceForm *> first = openDialogs<TLabrixECommerceForm>();
        QCOMPARE(first.size(), 1);
        QPointer<TLabrixECommerceForm> previous = first[0];
        QCOMPARE(previous->parentWidget(), FMenu.data());
        QTest::mouseClick(entry, Qt::LeftButton);
        // A second click destroys the earlier screen, which the QPointer reports as null.
        QTRY_VERIFY(!previous);
        QCOMPARE(openDialogs<TLabrixECommerceForm>().size(), 1);
        QCOMPARE(visibleFrameOf(openDialogs<TLabrixECommerceForm>()[0])->objectName(),
                 QStringLiteral("LabrixECommercePkListFrame"));
    }

private:
    // The steps of mario's packing job in D01 the journal holds; -1 when it holds no job.
    static qsizetype journalledSteps()
    {
        // Entries of the test user in D01. The count is the first entry's items, or -1 when there
        // is none.
        const QList<JournalEntry> entries = TerminalJournal().entries(QStringLiteral("mario"), QStringLiteral("D01"));
        return entries.isEmpty() ? -1 : entries.constFirst().items.size();
    }
    void open()
    {
        FScreen = new TLabrixECommerceForm(nullptr);
        FScreen->show();
        // The window must be active before focus checks and key clicks can reach it.
        QVERIFY(QTest::qWaitForWindowActive(FScreen));
    }
    void openCarton()
    {
        open();
        ScanInto(edit(visibleFrame()), QStringLiteral("LAV-77"));
        // QTRY waits because the host's answers arrive after the scan's handler has returned.
        QTRY_COMPARE(visibleFrame()->objectName(), QStringLiteral("LabrixECommerceTipoCrtFrame"));
        ScanInto(edit(visibleFrame()), QStringLiteral("CT2"));
        QTRY_COMPARE(visibleFrame()->objectName(), QStringLiteral("LabrixECommerceArticoliFrame"));
    }
    static QWidget *visibleFrameOf(const QWidget *screen)
    {
        // Takes the first visible direct child named "…Frame", skipping the busy overlay. It
        // returns null when no step frame is visible.
        for (QWidget *w : screen->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().endsWith(u"Frame") && w->objectName() != u"ProgressFrame" && w->isVisible())
                return w;
        return nullptr;
    }
    QWidget *visibleFrame() const { return visibleFrameOf(FScreen); }
    static QLineEdit *edit(QWidget *frame) { return frame->findChild<QLineEdit *>(QStringLiteral("EditBarcode")); }
    static QLabel *label(QWidget *frame, const char *name) { return frame->findChild<QLabel *>(QLatin1String(name)); }
    static QPushButton *button(QWidget *frame, const char *name)
    {
        return frame->findChild<QPushButton *>(QLatin1String(name));
    }
    // The barcode band whose fill shows the mode: white for add, red for remove, green when
    // complete.
    QWidget *band() const { return visibleFrame()->findChild<QFrame *>(QStringLiteral("RectangleBarcode")); }
    // The carton lines on display, "code quantity".
    QStringList lines(QWidget *frame = nullptr) const
    {
        // Lines come from columns 0 and 1 of the ListView of the given frame, or of the visible
        // one when none is given.
        auto *list = (frame ? frame : visibleFrame())->findChild<QTreeWidget *>(QStringLiteral("ListView"));
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1);
        return out;
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    // A QPointer becomes null when the screen is destroyed. cleanup and the closing tests rely on
    // this.
    QPointer<TLabrixECommerceForm> FScreen;
    QPointer<TControlliColliForm> FMenu;
};

// QTEST_MAIN creates a QApplication, which the shown widgets require.
QTEST_MAIN(TestLabrixECommerceForm)
#include "tst_labrixecommerceform.moc"
