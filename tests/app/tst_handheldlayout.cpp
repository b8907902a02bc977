#include "AppTesting.h"
#include "DemoWarehouse.h"
#include "HandHeld.h"
#include "HandHeldPlatform.h"
#include "HandHeldWindows.h"
#include "Json.h"
#include "LastScanLine.h"
#include "MessagePanel.h"
#include "ScannedCodesGrid.h"
#include "ScreenLists.h"
#include "Situations.h"
#include "TLabrixECommerceFrame.h"
#include "TApplication.h"
#include "TestSession.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QStyleOptionButton>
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
#include <QTableView>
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

// What a control needs to show its text whole at its present width. A picture that scales into
// the room it is given (a camera's frame) needs none.
QSize neededSize(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control); label && label->hasScaledContents())
        return {};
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

// The controls of window that lie inside no other control (a combo box's own edit, a table's
// corner button are the control's parts), visible on screen.
QList<const QWidget *> shownControls(const QWidget *parent)
{
    QList<const QWidget *> controls;
    for (const QObject *o : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (isControl(child))
            controls.append(child);
        else
            controls.append(shownControls(child));
    }
    return controls;
}

// The indicator a finger ticks of a check box or radio button, as its style draws it.
QSize indicatorOf(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<const QRadioButton *>(button);
    return button->style()
        ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button)
        .size();
}

// Every control a finger works is at least HandHeld::Height::Touch in its smaller side (a list
// by its rows), a check box's or radio button's indicator at least HandHeld::Indicator.
void touchTargets(const QWidget *window, QStringList &faults)
{
    const int least = HandHeld::Height::Touch;
    for (const QWidget *w : shownControls(window)) {
        if (!w->isEnabled())
            continue;
        const auto *edit = qobject_cast<const QLineEdit *>(w);
        const auto *list = qobject_cast<const QAbstractItemView *>(w);
        const bool touched = qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
                             qobject_cast<const QAbstractSpinBox *>(w) || (edit && !edit->isReadOnly());
        if (touched && qMin(w->width(), w->height()) < least)
            faults << QStringLiteral("%1 is %2x%3, a finger needs %4").arg(nameOf(w)).arg(w->width()).arg(w->height()).arg(least);
        if (list && list->model() && list->model()->rowCount() > 0) {
            // A table's row counts its grid line.
            const auto *table = qobject_cast<const QTableView *>(list);
            const int row = table ? table->rowHeight(0) : list->visualRect(list->model()->index(0, 0)).height();
            if (row < least)
                faults << QStringLiteral("%1's rows are %2 high, a finger needs %3").arg(nameOf(w)).arg(row).arg(least);
        }
        if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
            const QSize indicator = indicatorOf(static_cast<const QAbstractButton *>(w));
            if (qMin(indicator.width(), indicator.height()) < HandHeld::Indicator)
                faults << QStringLiteral("%1's indicator is %2x%3, a finger needs %4")
                              .arg(nameOf(w))
                              .arg(indicator.width())
                              .arg(indicator.height())
                              .arg(HandHeld::Indicator);
        }
    }
}

// The text a control shows, empty when it shows none (a picture, a blank label).
bool showsText(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

// No text on the screen smaller than the running text.
void textSizes(const QWidget *window, QStringList &faults)
{
    for (const QWidget *w : shownControls(window)) {
        // The size asked for: the screen's pixels round it a little either way.
        const QFont font = w->font();
        const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / w->logicalDpiY();
        if (showsText(w) && points < HandHeld::Pt::Text - 0.1)
            faults << QStringLiteral("%1's text is %2 pt, the running text %3").arg(nameOf(w)).arg(points).arg(HandHeld::Pt::Text);
    }
}

// The window fits the screen: neither what its layout needs nor what it is given is larger.
void windowSize(const QWidget *window, QStringList &faults)
{
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (least.width() > handHeld.width() || least.height() > handHeld.height())
        faults << QStringLiteral("the window needs at least %1x%2").arg(least.width()).arg(least.height());
    if (window->width() > handHeld.width() || window->height() > handHeld.height())
        faults << QStringLiteral("the window is %1x%2").arg(window->width()).arg(window->height());
}

QStringList layoutFaults(const QWidget *window)
{
    QStringList faults;
    checkChildren(window, window, faults);
    textsUnderMessagePanel(window, faults);
    touchTargets(window, faults);
    textSizes(window, faults);
    return faults;
}

// The longest the host sends: codes of thirty characters and more, messages of several lines,
// long names of products and models, large counts.
const QString longCode = QStringLiteral("COLMAGLIA001-S42-0001-PN0001234567");
const QString longHostText =
    QStringLiteral("Il collo COLMAGLIA001-S42-0001-PN0001234567 è già stato sparato sul pallet PN0001 della lista "
                   "SL42-ESTERO.\nRiposizionarlo nella baia di spedizione prima di chiudere il pallet.\nAvvisare il "
                   "capoturno.");
const QString longName =
    QStringLiteral("Cartone doppia onda 600x400x400 rinforzato con maniglie per spedizioni all'estero");
// A camera's whole frame, far larger than the screen.
const QSize cameraFrame(1302, 842);

// Every control that shows what the host or the operator brings, filled with the longest:
// the host's lines of data (plain-text labels), the edits, the lists of scanned codes.
void fillByKind(QWidget *window)
{
    // A line of data: the screen's caption, if any, and a long code.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->textFormat() == Qt::PlainText)
            label->setText(label->text().section(u':', 0, 0).left(20) + QStringLiteral(": ") + longCode);
    // A host message of several lines, where a screen shows one.
    for (QLabel *label : window->findChildren<QLabel *>(QStringLiteral("LabelInfo")))
        label->setText(longHostText);
    // The last scan's line at its longest: a long package code on a long pallet code.
    for (LastScanLine *line : window->findChildren<LastScanLine *>())
        line->Show(QStringLiteral("Collo %1 controllato sul pallet %1").arg(longCode));
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (!edit->isReadOnly())
            edit->setText(longCode);
    for (ScannedCodesGrid *grid : window->findChildren<ScannedCodesGrid *>())
        for (int row = 0; row < 4; ++row)
            grid->insert(longCode + QString::number(row));
}

// A packing step drawn for a picking with a long model and large counts.
void fillPackingStep(QWidget *window, LoopbackHost &host)
{
    host.answerJson("/Labrix/E-Commerce/ScanPkList",
                    QStringLiteral(R"({"Status":"1","Picking":{"Barcode":"%1","Cartoni":[{"Tipo":{"Barcode":"%1",)"
                                   R"("Modello":"%2"},"Dettagli":[{"Prodotto":{"Codice":"%1","EAN":"8001234567890"},)"
                                   R"("Quantita":99999}]}]}})")
                        .arg(longCode, longName)
                        .toUtf8());
    auto *session = window->findChild<TLabrixECommerceSession *>();
    session->ScanPkList(longCode);
    QTRY_VERIFY(!session->IsBusy());
    QVERIFY(!session->ModelloProposto().isEmpty());
    window->findChild<TLabrixECommerceFrame *>()->Update();
}

// What a screen shows beyond its controls' kinds: data that comes by its own way, a part shown
// only in one mode.
using Filler = std::function<void(QWidget *window, LoopbackHost &host)>;
const std::map<QString, Filler> &fillersByScreen()
{
    static const std::map<QString, Filler> fillers{
        {QStringLiteral("LabrixImpostazioniForm"),
         [](QWidget *window, LoopbackHost &) {
             // The terminal's own settings, shown in "Term" mode.
             window->findChild<QRadioButton *>(QStringLiteral("RadioOpzConf4"))->setChecked(true);
         }},
        {QStringLiteral("FormCamera"),
         [](QWidget *window, LoopbackHost &) {
             static_cast<TFormCamera *>(window)->SetBarcode(longCode);
             QTRY_VERIFY(!window->findChild<QLabel *>(QStringLiteral("ImageCamera"))->pixmap().isNull());
         }},
        {QStringLiteral("FormPicture"),
         [](QWidget *window, LoopbackHost &) {
             auto *picture = static_cast<TFormPicture *>(window);
             QImage frame(cameraFrame, QImage::Format_RGB32);
             frame.fill(Qt::darkGray);
             picture->AssignPicture(frame);
             picture->SetBarcode(longCode);
         }},
        {QStringLiteral("LabrixECommerceTipoCrtFrame"), fillPackingStep},
        {QStringLiteral("LabrixECommerceArticoliFrame"), fillPackingStep},
        {QStringLiteral("LabrixECommerceDettCrtFrame"), fillPackingStep},
    };
    return fillers;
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

        // The English captions and messages john reads, as the demo host keeps them.
        const QTemporaryDir demo;
        DemoWarehouse warehouse(demo.filePath(QStringLiteral("demo.sqlite")));
        TLingueRequest request;
        request.FProgetto = Situazioni::Progetto;
        request.FUtenteId = warehouse.login({QStringLiteral("john"), QStringLiteral("john")}).FUserId;
        for (request.FSituazione = Situazioni::MainForm; request.FSituazione <= Situazioni::DummyLabel;
             ++request.FSituazione)
            FEnglish[request.FSituazione] = ObjectToJsonString(warehouse.lingue(request)).toUtf8();
    }

    void init()
    {
        FTerminal = std::make_unique<HostedTerminal>();
        FTerminal->host.answerJson("/user/lingue", "{}");
        FTerminal->host.answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        // What the screens that ask the host as they open show.
        // What the screens that ask the host as they open show, at its longest.
        FTerminal->host.answerJson("/user/ditte", R"({"Status":"1","Ditte":["ALFA SRL","BETA SPA",)"
                                                  R"("GAMMA LOGISTICA INTERNAZIONALE TRASPORTI E SPEDIZIONI SPA"]})");
        FTerminal->host.answerJson(
            "/UscitaColli/InterrogaLista",
            QStringLiteral(R"({"Status":"1","Colli":[{"Cartone":"%1","Posiz":"SCAFA0105X10-LIV04-POS12","Pallet":"%1"},)"
                           R"({"Cartone":"SL42-02","Posiz":"SCAFA0105X11","Pallet":"PN0001"}]})")
                .arg(longCode)
                .toUtf8());
        FTerminal->host.answerJson(
            "/DatiPallet/Carica",
            QStringLiteral(R"({"Status":"1","Id":31,"Linea":"%1","Depositante":"%1","SegnaPalletQRT":"%1",)"
                           R"("Lunghezza":99999,"Larghezza":99999,"Altezza":99999.99,"Volume":99999.99,"Peso":99999.99,)"
                           R"("FlagFilmatura":true,"NrColli":99999})")
                .arg(longCode)
                .toUtf8());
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
        QTest::addColumn<bool>("english");
        const HostedTerminal terminal;
        const TMainForm menu;
        QStringList screens = startupScreens(&menu);
        for (const auto &[name, open] : otherScreens())
            screens << name;
        for (const QString &name : std::as_const(screens)) {
            QTest::newRow(qPrintable(name)) << name << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" en"))) << name << true;
        }
    }
    void nothingCutOffOrOverlapping()
    {
        QFETCH(QString, screen);
        QFETCH(bool, english);
        if (english)
            answerInEnglish();
        QWidget *window = open(screen);
        QVERIFY2(window, qPrintable(screen));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        fillByKind(window);
        if (const auto filler = fillersByScreen().find(screen); filler != fillersByScreen().end())
            filler->second(window, FTerminal->host);
        if (QTest::currentTestFailed())
            return;
        const QString shotName = QString::fromLatin1(QTest::currentDataTag());
        QStringList faults;
        windowSize(window, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QTRY_COMPARE(window->geometry(), QRect(QPoint(), handHeld));

        const QList<QStackedWidget *> stacks = window->findChildren<QStackedWidget *>();
        const auto check = [&](const QString &shot) {
            QCoreApplication::processEvents();
            for (const QString &fault : layoutFaults(window))
                faults << shot + QStringLiteral(": ") + fault;
            QVERIFY(window->grab().save(QDir(FShots).filePath(fileNameOf(shot))));
        };
        check(shotName);
        // Each page of a stacked widget, as its step shows it.
        for (QStackedWidget *stack : stacks) {
            if (stack->window() != window)
                continue;
            for (int page = 1; page < stack->count(); ++page) {
                stack->setCurrentIndex(page);
                check(shotName + u'-' + nameOf(stack->currentWidget()));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (screen != u"ErrorDialog")
            if (const QMessageBox *error = visibleErrorDialog())
                QFAIL(qPrintable(screen + QStringLiteral(" failed to open: ") + error->text()));
    }

    // A list of the step grows down to the controls under it: no empty band is left under the
    // scanned codes or the package's data while they scroll.
    void listsTakeTheRoomLeft_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("list");
        QTest::newRow("packages taken in") << QStringLiteral("InColliInputColliForm") << QStringLiteral("GridColli");
        QTest::newRow("cartons out") << QStringLiteral("UscitaCartoniMainForm") << QStringLiteral("GridColli");
        QTest::newRow("package check") << QStringLiteral("ControlloColliMainForm") << QStringLiteral("ScrollDati");
    }
    void listsTakeTheRoomLeft()
    {
        QFETCH(QString, screen);
        QFETCH(QString, list);
        QWidget *window = open(screen);
        QVERIFY2(window, qPrintable(screen));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(window->geometry(), QRect(QPoint(), handHeld));
        auto *grows = window->findChild<QWidget *>(list);
        QVERIFY(grows);
        // The page of the step that shows it.
        for (QWidget *w = grows; w != window; w = w->parentWidget())
            if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
                stack->setCurrentWidget(w);
        QTRY_VERIFY(grows->isVisible());
        const int bottom = grows->mapTo(window, QPoint(0, grows->height())).y();
        // The nearest control under it, else the window's bottom.
        int next = window->height();
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            const int top = w->mapTo(window, QPoint()).y();
            if (w->isVisible() && w != grows && !grows->isAncestorOf(w) && !w->isAncestorOf(grows) && top >= bottom)
                next = qMin(next, top);
        }
        QVERIFY2(next - bottom <= 24, qPrintable(QStringLiteral("%1 px left empty under %2").arg(next - bottom).arg(list)));
    }

private:
    // The host's tables give the screens the texts john reads.
    void answerInEnglish()
    {
        FTerminal->host.respond("/user/lingue", [tables = FEnglish](const LoopbackHost::Request &request) {
            const int situation = QJsonDocument::fromJson(request.body).object().value(u"Situazione").toInt();
            LoopbackHost::Answer answer;
            answer.body = tables.contains(situation) ? tables.at(situation) : QByteArray("{}");
            return answer;
        });
    }

    QWidget *open(const QString &screen)
    {
        QWidget *window = screenWindow(FMenu.get(), screen);
        if (!window) {
            if (QWidget *frame = startupFrame(FMenu.get(), screen)) {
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
    std::map<int, QByteArray> FEnglish;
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
