#include "TWorkflowForm.h"

#include "BackKey.h"
#include "EnterKeyUp.h"
#include "FormTranslations.h"
#include "Guard.h"
#include "LastScanLine.h"
#include "HandHeld.h"
#include "ScreenLayout.h"
#include "ScreenRelease.h"
#include "Situations.h"
#include "TFrame.h"
#include "TTermInfoForm.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

TWorkflowForm::TWorkflowForm(QWidget *owner, const char *objectName, const char *tabControlName, int situation)
    : QWidget(owner, Qt::Window), LabelUltimaLettura(new LastScanLine(this)), TabControl(new QStackedWidget(this)),
      ButtonChiudi(ScreenLayout::button(this, "ButtonChiudi", QStringLiteral("Chiudi"))), FSituation(situation)
{
    setObjectName(QLatin1String(objectName));
    ReleaseWhenClosed(this);
    resize(HandHeld::WorkflowWindow);
    TabControl->setObjectName(QLatin1String(tabControlName));
    ConnectClick(ButtonChiudi, this, &TWorkflowForm::ButtonChiudiClick);
    OnBackKey(this, [this] { BackKey(); });

    // The last scan's line over the steps: the message panel rises from the bottom up to the
    // step's scan edit, never above it.
    // No spacing of its own: the step frames keep their margins, and the line's room is the
    // step's on the hand-held.
    ScreenLayout column(this, QMargins(6, 6, 6, 6), 0);
    column.addRow(LabelUltimaLettura);
    column.addRow(TabControl, 1);
    column.addRow(ButtonChiudi);
}

void TWorkflowForm::FormShow()
{
    NewSessionRecord();
    CreateSteps();
    FirstStep();
    LoadFormTranslations(this, FSituation, Situazioni::Progetto);
}

namespace {

// The step frame a page holds; none for no page.
TFrame *frameOf(QWidget *page)
{
    return page ? page->findChild<TFrame *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void TWorkflowForm::FirstStep()
{
    if (TFrame *frame = frameOf(TabControl->widget(0)))
        situazione(frame);
}

void TWorkflowForm::placeStep(const char *pageName, TFrame *frame)
{
    auto *page = new QWidget(TabControl);
    page->setObjectName(QLatin1String(pageName));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    TabControl->addWidget(page);
    if (QLineEdit *edit = frame->leadOnEdit()) {
        OnEnterKeyUp(edit, [this, frame, edit] {
            const QString code = edit->text();
            edit->clear();
            ScanOnPage(frame, code);
        });
    }
}

void TWorkflowForm::situazione(TFrame *frame)
{
    frame->Setta();
    showPage(frame);
    if (QLineEdit *edit = frame->scanEdit())
        edit->setFocus();
}

void TWorkflowForm::showPage(TFrame *frame)
{
    TabControl->setCurrentWidget(frame->parentWidget());
    FTyped.clear();
    FEnterPressed = false;
}

void TWorkflowForm::UltimaLettura(const QString &text)
{
    LabelUltimaLettura->Show(text);
}

int TWorkflowForm::currentStep() const
{
    return TabControl->currentIndex();
}

bool TWorkflowForm::isCurrentStep(const TFrame *frame) const
{
    return frame && TabControl->currentWidget() == frame->parentWidget();
}

void TWorkflowForm::CloseOwner()
{
    close();
}

void TWorkflowForm::ScanIntoCurrentStep(const QString &code)
{
    // Queued: the scan under way gives its feedback first, and the step's own scan is then a
    // scan of its own, with its own feedback, as if the scanner had sent it there.
    QMetaObject::invokeMethod(this, GuardedSlot([this, code] {
        const TFrame *frame = frameOf(TabControl->currentWidget());
        QLineEdit *edit = frame ? frame->scanEdit() : nullptr;
        if (!edit)
            return;
        edit->setText(code);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(edit, &press);
        QCoreApplication::sendEvent(edit, &release);
    }), Qt::QueuedConnection);
}

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The buttons the operator sees on page (not those of the dialogs it opened), by their texts: "Annulla", or "Sel. Pallet" o "Annulla".
QString buttonsOn(const QWidget *page)
{
    QStringList texts;
    for (const QPushButton *button : page->findChildren<QPushButton *>())
        if (button->window() == page->window() && button->isVisible() && button->isEnabled())
            texts.append(u'"' + button->text() + u'"');
    return texts.join(QStringLiteral(" o "));
}

} // namespace

void TWorkflowForm::keyPressEvent(QKeyEvent *event)
{
    Guarded([this, event] {
        // Keys the focused control left over; where the page has a scan edit, they are no scan.
        const TFrame *frame = frameOf(TabControl->currentWidget());
        if (!frame || frame->scanEdit()) {
            event->ignore();
            return;
        }
        if (isEnter(event)) {
            FEnterPressed = !event->isAutoRepeat();
        } else if (const QString text = event->text(); !text.isEmpty() && text[0].isPrint()) {
            FTyped += text;
        } else {
            event->ignore();
        }
    });
}

void TWorkflowForm::keyReleaseEvent(QKeyEvent *event)
{
    TFrame *frame = frameOf(TabControl->currentWidget());
    if (!isEnter(event) || event->isAutoRepeat() || !std::exchange(FEnterPressed, false) || !frame) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    const QString code = std::exchange(FTyped, {});
    if (!code.isEmpty())
        GuardedScan(frame, [this, frame, code] { ScanOnPage(frame, code); });
}

void TWorkflowForm::ScanOnPage(TFrame *frame, const QString &code)
{
    if (QPushButton *leadOn = frame->leadOnButton()) {
        leadOn->click();
        if (!code.isEmpty())
            ScanIntoCurrentStep(code);
        return;
    }
    ShowInfoMessage(this, QStringLiteral("Codice %1 non accettato in questa pagina: premere %2.")
                              .arg(code, buttonsOn(frame)));
}

void TWorkflowForm::BackKey()
{
    QWidget *page = TabControl->currentWidget();
    QPushButton *annulla = page ? page->findChild<QPushButton *>(QStringLiteral("ButtonAnnulla")) : nullptr;
    QPushButton *back = annulla && annulla->isVisible() ? annulla : ButtonChiudi;
    if (back->isVisible())
        back->click();
}

void TWorkflowForm::ButtonChiudiClick()
{
    std::optional<ChiudiQuestion> question = DomandaChiudi();
    if (!question) {
        Abbandona();
        CloseOwner();
        return;
    }
    FOnYes = std::move(question->onYes);
    AskYesNo(this, question->text, false, [this](TModalResult result) { ChiudiCallback(result); });
}

void TWorkflowForm::ChiudiCallback(TModalResult result)
{
    if (result == mrYes && FOnYes) {
        std::exchange(FOnYes, {})();
    } else {
        Abbandona();
        CloseOwner();
    }
}

void TWorkflowForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!FShown) {
        FShown = true;
        Guarded([this] { FormShow(); });
    }
}
