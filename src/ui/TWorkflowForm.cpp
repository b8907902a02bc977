#include "TWorkflowForm.h"

#include "Guard.h"
#include "TFrame.h"
#include "TTermInfoForm.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TWorkflowForm::TWorkflowForm(QWidget *owner, const char *objectName, const char *tabControlName)
    : QWidget(owner, Qt::Window), TabControl(new QStackedWidget(this)),
      ButtonChiudi(new QPushButton(QStringLiteral("Chiudi"), this))
{
    setObjectName(QLatin1String(objectName));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(374, 588);
    TabControl->setObjectName(QLatin1String(tabControlName));
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    ButtonChiudi->setMinimumHeight(48);
    ButtonChiudi->setFocusPolicy(Qt::NoFocus); // the focus belongs to the step's edit
    QFont font = ButtonChiudi->font();
    font.setPointSize(14);
    font.setBold(true);
    ButtonChiudi->setFont(font);
    ConnectClick(ButtonChiudi, this, &TWorkflowForm::ButtonChiudiClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(TabControl, 1);
    layout->addWidget(ButtonChiudi);
}

void TWorkflowForm::addStep(const char *pageName, TFrame *frame)
{
    auto *page = new QWidget(TabControl);
    page->setObjectName(QLatin1String(pageName));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    TabControl->addWidget(page);
}

void TWorkflowForm::showStep(int page, QWidget *focus)
{
    TabControl->setCurrentIndex(page);
    if (focus)
        focus->setFocus();
}

int TWorkflowForm::currentStep() const
{
    return TabControl->currentIndex();
}

void TWorkflowForm::CloseOwner()
{
    close();
}

void TWorkflowForm::ButtonChiudiClick()
{
    if (currentStep() == FQuestion.page)
        AskYesNo(this, FQuestion.text(), false, [this](TModalResult result) { ChiudiCallback(result); });
    else
        CloseOwner();
}

void TWorkflowForm::ChiudiCallback(TModalResult result)
{
    if (result == mrYes && FQuestion.onYes)
        FQuestion.onYes();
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
