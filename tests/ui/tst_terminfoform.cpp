#include "Controls.h"
#include "EnterKeyUp.h"
#include "OpenDialogs.h"
#include "TTermInfoForm.h"
#include "Touch.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

const QString hostMessage = QStringLiteral("Collo 00380123450000000018 non presente sul documento di entrata");

QWidget *control(TTermInfoForm *dialog, const char *name)
{
    return controlOf<QWidget>(dialog, QLatin1String(name));
}

} // namespace

// The workflows' message and yes/no dialog, as the operator meets it.
class TestTermInfoForm : public QObject
{
    Q_OBJECT

private slots:
    void init() { FScreen = handHeldScreen(); }
    void cleanup()
    {
        FScreen.reset();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void hostMessage_showsTextBesideWarningWithOnlyOk()
    {
        ShowInfoMessage(FScreen.get(), hostMessage);

        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(dialog->size(), QSize(374, 480));
        QCOMPARE(dialog->LabelInfo()->text(), hostMessage);
        QCOMPARE(control(dialog, "Panel1")->geometry(), QRect(184, 0, 190, 416));
        QVERIFY(control(dialog, "ImageAvviso")->isVisible());
        QVERIFY(!control(dialog, "ImageSi")->isVisible());
        QVERIFY(!control(dialog, "ImageNo")->isVisible());
        QVERIFY(isTouchable(buttonOf(dialog, "ButtonOk")));
        QCOMPARE(buttonOf(dialog, "ButtonOk")->text(), QStringLiteral("Ok"));
        QVERIFY(!buttonOf(dialog, "ButtonSi")->isVisible());
        QVERIFY(!buttonOf(dialog, "ButtonNo")->isVisible());
        // The code in it is wider than the panel: nothing sticks out on the right, and the lines
        // have room for all the text.
        QLabel *label = dialog->LabelInfo();
        QCOMPARE(label->width(), controlOf<QScrollArea>(dialog, QStringLiteral("Panel1"))->viewport()->width());
        const int textWidth = label->contentsRect().width() - 2 * label->margin();
        QVERIFY(label->fontMetrics().horizontalAdvance(QStringLiteral("00380123450000000018")) > textWidth);
        QVERIFY(label->height()
                >= label->fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWrapAnywhere, hostMessage).height());

        const QPointer<TTermInfoForm> shown(dialog);
        TOUCH(buttonOf(dialog, "ButtonOk"));

        QTRY_VERIFY(!shown);
        QVERIFY(FScreen->isVisible());
    }

    // A long message fills the panel and scrolls; it is never cut off at the buttons.
    void longMessage_fillsPanelAndScrolls()
    {
        ShowInfoMessage(FScreen.get(), QStringList(30, hostMessage).join(u' '));

        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        auto *panel = controlOf<QScrollArea>(dialog, QStringLiteral("Panel1"));
        QCOMPARE(dialog->LabelInfo()->width(), panel->viewport()->width());
        QVERIFY(dialog->LabelInfo()->height() > panel->viewport()->height());
        QVERIFY(panel->verticalScrollBar()->maximum() > 0);
        QVERIFY(isTouchable(buttonOf(dialog, "ButtonOk")));
    }

    // The host's text is shown as it came, never read as markup.
    void messageWithMarkup_isShownAsPlainText()
    {
        const QString text = QStringLiteral("Quantità <b>errata</b> & <i>colli</i> < 3");
        ShowInfoMessage(FScreen.get(), text);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->textFormat(), Qt::PlainText);
    }

    void question_offersSiAndNo_data()
    {
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QColor>("textColour");
        QTest::newRow("question") << false << QColor(0, 128, 0);
        QTest::newRow("warning") << true << QColor(244, 122, 11);
    }
    void question_offersSiAndNo()
    {
        QFETCH(bool, warning);
        QFETCH(QColor, textColour);
        QList<int> answers;

        AskYesNo(FScreen.get(), QStringLiteral("Effettuare un cambio pallet?"), warning,
                 [&](TModalResult result) { answers << result; });

        // Shown, and the caller went on without an answer.
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QVERIFY(answers.isEmpty());
        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(dialog->LabelInfo()->text(), QStringLiteral("Effettuare un cambio pallet?"));
        QCOMPARE(dialog->LabelInfo()->palette().color(QPalette::WindowText), textColour);
        QCOMPARE(control(dialog, "ImageSi")->isVisible(), !warning);
        QVERIFY(control(dialog, "ImageAvviso")->isVisible());
        QVERIFY(!control(dialog, "ImageNo")->isVisible());
        QVERIFY(!buttonOf(dialog, "ButtonOk")->isVisible());
        QCOMPARE(buttonOf(dialog, "ButtonSi")->geometry(), QRect(16, 7, 105, 49));
        QCOMPARE(buttonOf(dialog, "ButtonNo")->geometry(), QRect(224, 7, 105, 49));
        QVERIFY(isTouchable(buttonOf(dialog, "ButtonSi")));
        QVERIFY(isTouchable(buttonOf(dialog, "ButtonNo")));
    }

    // Each button answers once, while the dialog is still up, and then the dialog goes.
    void button_answersOnceThenCloses_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("answer");
        QTest::newRow("Ok of a message") << false << "ButtonOk" << 1;
        QTest::newRow("Si") << true << "ButtonSi" << 6;
        QTest::newRow("No") << true << "ButtonNo" << 7;
    }
    void button_answersOnceThenCloses()
    {
        QFETCH(bool, question);
        QFETCH(QString, pressed);
        QFETCH(int, answer);
        QList<int> answers;
        QList<bool> shownWhileAnswering;
        const TCallbackTermInfo callback = [&](TModalResult result) {
            answers << result;
            shownWhileAnswering << !openDialogs<TTermInfoForm>().isEmpty();
        };
        if (question) {
            AskYesNo(FScreen.get(), QStringLiteral("Effettuare un cambio documento?"), false, callback);
        } else {
            auto *form = new TTermInfoForm(FScreen.get(), callback);
            form->LabelInfo()->setText(hostMessage);
            form->show();
        }
        const QPointer<TTermInfoForm> dialog = openDialogs<TTermInfoForm>().constFirst();
        QPushButton *touched = controlOf<QPushButton>(dialog, pressed);

        TOUCH(touched);
        touched->click(); // a second press that reaches the button before the dialog has gone

        QCOMPARE(answers, QList<int>{answer});
        QCOMPARE(shownWhileAnswering, QList<bool>{true});
        QTRY_VERIFY(!dialog);
    }

    // "Chiudi" confirmed with Si closes the screen that asked, and the dialog goes with it.
    void answerThatReleasesTheOwner_endsCleanly()
    {
        AskYesNo(FScreen.get(), QStringLiteral("Effettuare un cambio lista?"), false, [this](TModalResult) {
            FScreen.reset();
        });

        TOUCH(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"));

        QVERIFY(!FScreen);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // A plain message may go by the window's own close; a question waits for Si or No.
    void windowClose_closesOnlyMessagesWithoutAnswer()
    {
        QList<int> answers;
        ShowInfoMessage(FScreen.get(), hostMessage);
        const QPointer<TTermInfoForm> message = openDialogs<TTermInfoForm>().constFirst();
        AskYesNo(FScreen.get(), QStringLiteral("Effettuare un cambio pallet?"), false,
                 [&](TModalResult result) { answers << result; });
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 2);
        const QPointer<TTermInfoForm> question =
            openDialogs<TTermInfoForm>().at(openDialogs<TTermInfoForm>().indexOf(message) == 0 ? 1 : 0);

        message->close();
        question->close();

        QTRY_VERIFY(!message);
        QVERIFY(question->isVisible());
        QVERIFY(answers.isEmpty());
    }

    // Scans refused one after another each leave their message; releasing the screen that
    // showed them releases them all.
    void severalMessages_openTogether_goWithTheirOwner()
    {
        for (const QString &text : {QStringLiteral("Collo già sparato"), QStringLiteral("Pallet chiuso"),
                                    QStringLiteral("Documento inesistente")})
            ShowInfoMessage(FScreen.get(), text);
        QStringList shown;
        for (const TTermInfoForm *dialog : openDialogs<TTermInfoForm>())
            shown << dialog->LabelInfo()->text();
        shown.sort();
        QCOMPARE(shown, QStringList({QStringLiteral("Collo già sparato"), QStringLiteral("Documento inesistente"),
                                     QStringLiteral("Pallet chiuso")}));

        FScreen.reset();

        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // A message asks nothing: what the scanner types while it is up goes to the screen's scan
    // edit, also the keys that reach the message's own window, and the Enter scans as usual.
    void messageUp_keysGoToTheScreensScanEdit()
    {
        QStringList scanned;
        QLineEdit *scan = addScanEdit(scanned);
        QTRY_COMPARE(QGuiApplication::focusWindow(), FScreen->windowHandle());
        ShowInfoMessage(FScreen.get(), QStringLiteral("Pallet sconosciuto"));
        ShowInfoMessage(FScreen.get(), QStringLiteral("Pallet chiuso"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 2);
        TTermInfoForm *message = openDialogs<TTermInfoForm>().constLast();
        QVERIFY(!message->isModal());

        for (const char c : QByteArray("P00"))
            QTest::keyClick(message->windowHandle(), c);
        QCoreApplication::processEvents();
        for (const char c : QByteArray("12"))
            QTest::keyClick(QGuiApplication::focusWindow(), c);
        QTest::keyClick(message->windowHandle(), Qt::Key_Return);

        QCOMPARE(scanned, QStringList{QStringLiteral("P0012")});
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 2);
        // Once the window system is done with the new windows, the screen has the keyboard.
        QTRY_COMPARE(QGuiApplication::focusWindow(), FScreen->windowHandle());
        QCOMPARE(QApplication::focusWidget(), scan);
    }

    // A message whose "Ok" only follows it up (a redraw) asks nothing either: the scanner goes
    // on while it is up, and what follows runs once, after "Ok".
    void messageWithFollowUp_leavesTheKeyboardAndFollowsUpAfterOk()
    {
        QStringList scanned;
        addScanEdit(scanned);
        QTRY_COMPARE(QGuiApplication::focusWindow(), FScreen->windowHandle());
        int followUps = 0;
        ShowInfoMessage(FScreen.get(), QStringLiteral("Articolo non richiesto"), [&] { ++followUps; });
        const QPointer<TTermInfoForm> message = openDialogs<TTermInfoForm>().constFirst();
        QVERIFY(!message->isModal());

        for (const char c : QByteArray("800"))
            QTest::keyClick(message->windowHandle(), c);
        QTest::keyClick(QGuiApplication::focusWindow(), 'A');
        QTest::keyClick(message->windowHandle(), Qt::Key_Return);

        QCOMPARE(scanned, QStringList{QStringLiteral("800A")});
        QCOMPARE(followUps, 0);
        QVERIFY(message->isVisible());
        TOUCH(buttonOf(message, "ButtonOk"));
        QTRY_VERIFY(!message);
        QCOMPARE(followUps, 1);
    }

    // Dialogs that wait for an answer or take input keep the keyboard.
    void question_keepsTheKeyboard()
    {
        auto *scan = new QLineEdit(FScreen.get());
        scan->show();
        scan->setFocus();
        AskYesNo(FScreen.get(), QStringLiteral("Effettuare un cambio pallet?"), false, [](TModalResult) {});
        TTermInfoForm *question = openDialogs<TTermInfoForm>().constFirst();
        QTRY_COMPARE(QGuiApplication::focusWindow(), question->windowHandle());

        QTest::keyClick(FScreen->windowHandle(), 'P');
        QTest::keyClick(question->windowHandle(), 'Q');

        QCOMPARE(scan->text(), QString());
    }

    // A lone CR (the host's texts use it) and CR LF are line breaks on screen; the text stays
    // as it came.
    void carriageReturn_showsAsLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR") << QStringLiteral("P1\rA2");
        QTest::newRow("CR LF") << QStringLiteral("P1\r\nA2");
        QTest::newRow("LF") << QStringLiteral("P1\nA2");
    }
    void carriageReturn_showsAsLineBreak()
    {
        QFETCH(QString, text);
        const QString oneLine = QStringLiteral("P1 A2");
        ShowInfoMessage(FScreen.get(), oneLine);
        ShowInfoMessage(FScreen.get(), text);
        AskYesNo(FScreen.get(), text, false, [](TModalResult) {});
        QLabel *shownOnOneLine = nullptr;
        QList<QLabel *> shownWithBreak;
        for (TTermInfoForm *dialog : openDialogs<TTermInfoForm>()) {
            if (dialog->LabelInfo()->text() == oneLine)
                shownOnOneLine = dialog->LabelInfo();
            else
                shownWithBreak << dialog->LabelInfo();
        }
        QVERIFY(shownOnOneLine);
        QCOMPARE(shownWithBreak.size(), 2);
        const auto textHeight = [](const QLabel *label) {
            return label->heightForWidth(label->width()) - 2 * label->margin();
        };

        for (const QLabel *label : shownWithBreak) {
            QCOMPARE(label->text(), text);
            QCOMPARE(textHeight(label), 2 * textHeight(shownOnOneLine));
        }
    }

    // While a question is up the screen behind takes no touch: "Chiudi" cannot be asked twice.
    void screenBehindQuestion_takesNoTouch()
    {
        auto *chiudi = new QPushButton(QStringLiteral("Chiudi"), FScreen.get());
        chiudi->setGeometry(7, 552, 361, 48);
        chiudi->show();
        int pressed = 0;
        connect(chiudi, &QPushButton::clicked, this, [&] { ++pressed; });
        AskYesNo(FScreen.get(), QStringLiteral("Effettuare un cambio pallet?"), false, [](TModalResult) {});

        touchThroughWindowSystem(FScreen.get(), chiudi->geometry().center());

        QCOMPARE(pressed, 0);
        TOUCH(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonNo"));
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
        touchThroughWindowSystem(FScreen.get(), chiudi->geometry().center());
        QCOMPARE(pressed, 1);
    }

private:
    // The screen's scan edit, with the keyboard; each scan's code goes into scanned.
    QLineEdit *addScanEdit(QStringList &scanned)
    {
        auto *scan = new QLineEdit(FScreen.get());
        scan->show();
        scan->setFocus();
        OnEnterKeyUp(scan, [scan, &scanned] { scanned << scan->text(); });
        return scan;
    }

    std::unique_ptr<QWidget> FScreen;
};

QTEST_MAIN(TestTermInfoForm)
#include "tst_terminfoform.moc"
