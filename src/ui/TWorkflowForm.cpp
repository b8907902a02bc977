#include "TWorkflowForm.h"

#include "FormTranslations.h"
#include "Guard.h"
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

TWorkflowForm::TWorkflowForm(QWidget *owner, const char *objectName, const char *tabControlName, int situation)
    : QWidget(owner, Qt::Window), TabControl(new QStackedWidget(this)),
      ButtonChiudi(ScreenLayout::button(this, "ButtonChiudi", QStringLiteral("Chiudi"))), FSituation(situation)
{
    setObjectName(QLatin1String(objectName));
    ReleaseWhenClosed(this);
    resize(HandHeld::WorkflowWindow);
    TabControl->setObjectName(QLatin1String(tabControlName));
    ConnectClick(ButtonChiudi, this, &TWorkflowForm::ButtonChiudiClick);

    ScreenLayout column(this, QMargins(6, 6, 6, 6));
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

void TWorkflowForm::ButtonChiudiClick()
{
    std::optional<ChiudiQuestion> question = DomandaChiudi();
    if (!question) {
        CloseOwner();
        return;
    }
    FOnYes = std::move(question->onYes);
    AskYesNo(this, question->text, false, [this](TModalResult result) { ChiudiCallback(result); });
}

void TWorkflowForm::ChiudiCallback(TModalResult result)
{
    if (result == mrYes && FOnYes)
        std::exchange(FOnYes, {})();
    else
        CloseOwner();
}

void TWorkflowForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!FShown) {
        FShown = true;
        Guarded([this] { FormShow(); });
    }
}
