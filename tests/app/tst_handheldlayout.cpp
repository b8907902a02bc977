#include "AppTesting.h"
#include "HandHeldPlatform.h"
#include "HandHeldWindows.h"
#include "MessagePanel.h"
#include "ScreenLists.h"
#include "TApplication.h"
#include "TestSession.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr QSize handHeld = handHeldScreenSize;

// Controls with parts of their own (an edit's buttons, a list's scroll bars): checked as a whole.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

// What a control needs to show its text whole at its present width.
QSize neededSize(const QWidget *control)
{
    QSize needed = control->minimumSizeHint();
    // The style gives a push button a least width that its text may not need (a counter's "0").
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        const QStyle *style = button->style();
        const int padding = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                 style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
        const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        needed.setWidth(qMin(needed.width(), text + icon + padding));
    }
    if (control->hasHeightForWidth())
        needed.setHeight(control->heightForWidth(control->width()));
    return needed;
}

// A picture that lies wholly under a later sibling painting its own ground is covered on purpose
// (the dialogs' pictures swap that way); any other overlap hides part of a control.
bool coveredOnPurpose(const QWidget *lower, const QWidget *upper)
{
    return upper->autoFillBackground() && upper->geometry().contains(lower->geometry());
}

// The camera screens draw over their preview: the focus frame with its dimmed bands, the focus
// switch on a band, the shutter bar.
bool overThePreview(const QWidget *lower, const QWidget *upper)
{
    return lower->objectName() == u"ImageCamera" ||
           (lower->objectName().startsWith(u"LayScan") && lower->geometry().contains(upper->geometry()));
}

// The message panel lies over the lower part of its screen on purpose; what it must leave in
// sight is checked apart (textsUnderMessagePanel).
bool laidOver(const QWidget *upper)
{
    return qobject_cast<const MessagePanel *>(upper);
}

// With a message up, the screen's texts and edits (its scan edit, its step's labels) all stay
// in sight: none lies under the panel.
void textsUnderMessagePanel(const QWidget *window, QStringList &faults)
{
    for (const MessagePanel *panel : window->findChildren<MessagePanel *>()) {
        if (!panel->isVisible())
            continue;
        const QRect covered(panel->mapTo(window, QPoint()), panel->size());
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            const bool text = qobject_cast<const QLabel *>(w) || qobject_cast<const QLineEdit *>(w);
            if (text && w->isVisible() && w->window() == window && !panel->isAncestorOf(w) &&
                covered.intersects(QRect(w->mapTo(window, QPoint()), w->size())))
                faults << QStringLiteral("%1 lies under the message panel").arg(nameOf(w));
        }
    }
}

// Every visible control of window lies inside the window and its parent, is at least as large
// as its text needs, and overlaps none of its siblings. Returns what is wrong, one line each.
void checkChildren(const QWidget *parent, const QWidget *window, QStringList &faults)
{
    QList<const QWidget *> shown;
    for (const QObject *o : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        shown.append(child);
        const QRect inWindow(child->mapTo(window, QPoint()), child->size());
        const QString name = nameOf(child);
        if (!window->rect().contains(inWindow))
            faults << QStringLiteral("%1 lies outside the window (%2,%3 %4x%5)")
                          .arg(name)
                          .arg(inWindow.x())
                          .arg(inWindow.y())
                          .arg(inWindow.width())
                          .arg(inWindow.height());
        else if (!parent->rect().contains(child->geometry()))
            faults << QStringLiteral("%1 is cut off by %2").arg(name, nameOf(parent));
        if (isControl(child)) {
            const QSize needed = neededSize(child);
            if (child->width() < needed.width() || child->height() < needed.height())
                faults << QStringLiteral("%1 is %2x%3, its text needs %4x%5")
                              .arg(name)
                              .arg(child->width())
                              .arg(child->height())
                              .arg(needed.width())
                              .arg(needed.height());
        } else {
            checkChildren(child, window, faults);
        }
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()) && !coveredOnPurpose(shown[i], shown[j]) &&
                !overThePreview(shown[i], shown[j]) && !laidOver(shown[j]))
                faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(shown[i]), nameOf(shown[j]));
}

QStringList layoutFaults(const QWidget *window)
{
    QStringList faults;
    checkChildren(window, window, faults);
    textsUnderMessagePanel(window, faults);
    return faults;
}

QString fileNameOf(QString shot)
{
    for (QChar &c : shot)
        if (!c.isLetterOrNumber())
            c = u'-';
    return shot + QStringLiteral(".png");
}

} // namespace

// Every screen and dialog on the hand-held's own screen, full-screen: nothing cut off, nothing
// over anything else. Each one's picture is kept for a look by eye.
class TestHandHeldLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), handHeld);
        FShots = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("handheld-screens"));
        QDir(FShots).removeRecursively();
        QVERIFY(QDir().mkpath(FShots));
        qInfo("Screen pictures: %s", qPrintable(FShots));
    }

    void init()
    {
        FTerminal = std::make_unique<HostedTerminal>();
        FTerminal->host.answerJson("/user/lingue", "{}");
        FTerminal->host.answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        // What the screens that ask the host as they open show.
        FTerminal->host.answerJson("/user/ditte", R"({"Status":"1","Ditte":["ALFA SRL","BETA SPA","GAMMA LOGISTICA"]})");
        FTerminal->host.answerJson("/UscitaColli/InterrogaLista",
                                   R"({"Status":"1","Colli":[{"Cartone":"SL42-01","Posiz":"SCAFA0105X10","Pallet":"PN0001"},)"
                                   R"({"Cartone":"SL42-02","Posiz":"SCAFA0105X11","Pallet":"PN0001"}]})");
        FTerminal->host.answerJson("/DatiPallet/Carica",
                                   R"({"Status":"1","Id":31,"Linea":"L1","Depositante":"DEP1","SegnaPalletQRT":"QRT4203",)"
                                   R"("Lunghezza":120,"Larghezza":80,"Altezza":1.5,"Volume":0,"Peso":250.25,)"
                                   R"("FlagFilmatura":true,"NrColli":12})");
        LogInForTest(QStringLiteral("D01"));
        // No setting: the hand-held's screen alone turns the mode on.
        FHandHeld = std::make_unique<HandHeldWindows>();
        QVERIFY(FHandHeld->active());
        FMenu = std::make_unique<TMainForm>();
    }
    void cleanup()
    {
        // Closed before they are released, as the application closes its windows when it quits.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        FFrameHost.reset();
        FMenu.reset();
        FHandHeld.reset();
        FTerminal.reset();
        ClearCurrentSession();
        // An error of one screen must not stand over the next one.
        while (QMessageBox *error = visibleErrorDialog())
            delete error;
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void nothingCutOffOrOverlapping_data()
    {
        QTest::addColumn<QString>("screen");
        const HostedTerminal terminal;
        const TMainForm menu;
        for (const QString &name : startupScreens(&menu))
            QTest::newRow(qPrintable(name)) << name;
        for (const auto &[name, open] : otherScreens())
            QTest::newRow(qPrintable(name)) << name;
    }
    void nothingCutOffOrOverlapping()
    {
        QFETCH(QString, screen);
        QWidget *window = open(screen);
        QVERIFY2(window, qPrintable(screen));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(window->geometry(), QRect(QPoint(), handHeld));

        QStringList faults;
        const QList<QStackedWidget *> stacks = window->findChildren<QStackedWidget *>();
        const auto check = [&](const QString &shot) {
            QCoreApplication::processEvents();
            for (const QString &fault : layoutFaults(window))
                faults << shot + QStringLiteral(": ") + fault;
            QVERIFY(window->grab().save(QDir(FShots).filePath(fileNameOf(shot))));
        };
        check(screen);
        // Each page of a stacked widget, as its step shows it.
        for (QStackedWidget *stack : stacks) {
            if (stack->window() != window)
                continue;
            for (int page = 1; page < stack->count(); ++page) {
                stack->setCurrentIndex(page);
                check(screen + u'-' + nameOf(stack->currentWidget()));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (screen != u"ErrorDialog")
            if (const QMessageBox *error = visibleErrorDialog())
                QFAIL(qPrintable(screen + QStringLiteral(" failed to open: ") + error->text()));
    }

private:
    QWidget *open(const QString &screen)
    {
        QWidget *window = screenWindow(FMenu.get(), screen);
        if (!window) {
            if (QWidget *frame = startupFrames(FMenu.get())->findChild<QWidget *>(screen)) {
                // A step frame stands in a workflow screen's page; alone, it fills a window of its own.
                FFrameHost = std::make_unique<QWidget>();
                FFrameHost->setObjectName(QStringLiteral("FrameHost"));
                auto *layout = new QVBoxLayout(FFrameHost.get());
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(frame);
                window = FFrameHost.get();
            }
        }
        if (window)
            window->show();
        return window;
    }

    QString FShots;
    std::unique_ptr<HostedTerminal> FTerminal;
    std::unique_ptr<HandHeldWindows> FHandHeld;
    std::unique_ptr<TMainForm> FMenu;
    std::unique_ptr<QWidget> FFrameHost;
};

int main(int argc, char *argv[])
{
    return ExecOnHandHeldScreen<TestHandHeldLayout>(argc, argv);
}

#include "tst_handheldlayout.moc"
