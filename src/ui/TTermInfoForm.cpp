#include "TTermInfoForm.h"

#include "DialogParts.h"
#include "Guard.h"
#include "HandHeld.h"
#include "MessagePanel.h"
#include "ScanFeedback.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int buttonPanelHeight = 64;
// The question's text colours: an orange for a warning, a green for a plain question.
constexpr QRgb warningColour = qRgb(244, 122, 11);
constexpr QRgb questionColour = qRgb(0, 128, 0);
} // namespace

TTermInfoForm::TTermInfoForm(QWidget *owner, TCallbackTermInfo callback, TMessageKind kind)
    : TermDialog(owner, HandHeld::MessageDialog), callback(std::move(callback)), FKind(kind)
{
    setWindowTitle(QCoreApplication::applicationName());
    FLabelInfo = AddMessagePanel(this, height() - buttonPanelHeight);
    ImageAvviso = AddDialogPicture(this, "ImageAvviso", WarningPicture());
    ImageAvviso->setVisible(kind == TMessageKind::Warning);
    ImageSi = AddDialogPicture(this, "ImageSi", QuestionPicture());
    ImageSi->hide();
    ImageNo = AddDialogPicture(this, "ImageNo", RefusalPicture());
    ImageNo->setVisible(kind == TMessageKind::Error);
    ImageInfo = AddDialogPicture(this, "ImageInfo", InformationPicture());
    ImageInfo->setVisible(kind == TMessageKind::Success);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, height() - buttonPanelHeight, width(), buttonPanelHeight);
    ButtonSi = addButton("ButtonSi", QStringLiteral("Si"), 16, &TTermInfoForm::ButtonSiClick);
    ButtonSi->hide();
    ButtonOk = addButton("ButtonOk", QStringLiteral("Ok"), 120, &TTermInfoForm::ButtonOkClick);
    ButtonNo = addButton("ButtonNo", QStringLiteral("No"), 224, &TTermInfoForm::ButtonNoClick);
    ButtonNo->hide();
    // A message asks nothing: while it is up, the next scan still goes to the screen's edit.
    // A caller waiting for the answer keeps the screen from input until it has one.
    if (!this->callback)
        leaveKeyboardToOwner();
}

QPushButton *TTermInfoForm::addButton(const char *name, const QString &text, int x,
                                      void (TTermInfoForm::*handler)())
{
    auto *button = new QPushButton(text, Panel2);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, (buttonPanelHeight - HandHeld::Height::MessageButton) / 2, 105,
                        HandHeld::Height::MessageButton);
    SetTextSize(button, HandHeld::Pt::Button, true);
    ConnectClick(button, this, handler);
    return button;
}

void TTermInfoForm::makeQuestion(bool warning)
{
    FQuestion = true;
    ImageNo->hide();
    ImageInfo->hide();
    // The warning sign stays: the question picture covers it.
    if (warning)
        ImageAvviso->show();
    else
        ImageSi->show();
    QPalette pal = FLabelInfo->palette();
    pal.setColor(QPalette::WindowText, QColor(warning ? warningColour : questionColour));
    FLabelInfo->setPalette(pal);
    ButtonOk->hide();
    ButtonSi->show();
    ButtonNo->show();
}

bool TTermInfoForm::mayCloseUnanswered() const
{
    // A plain message may go by the window's own button; a caller waiting for an answer gets one.
    return !callback;
}

void TTermInfoForm::FormShow()
{
    // A question asks how to go on with a scan that was taken; a warning says why it was not.
    if (!FQuestion && FKind == TMessageKind::Warning)
        ReportScanOutcome(ScanOutcome::Refused);
}

void TTermInfoForm::ButtonOkClick()
{
    answer(mrOk);
}

void TTermInfoForm::ButtonSiClick()
{
    answer(mrYes);
}

void TTermInfoForm::ButtonNoClick()
{
    answer(mrNo);
}

void TTermInfoForm::answer(TModalResult result)
{
    if (!takeAnswer())
        return;
    // The callback may release the owner, and this dialog with it.
    const QPointer<TTermInfoForm> self(this);
    if (callback) {
        const TCallbackTermInfo answerTo = callback;
        Guarded([&] { answerTo(result); });
    }
    if (self)
        close();
}

void ShowInfoMessage(QWidget *owner, const QString &text)
{
    if (MessagePanel *panel = MessagePanel::Of(owner)) {
        panel->add(owner, TMessageKind::Warning, text);
        return;
    }
    auto *form = new TTermInfoForm(owner);
    form->LabelInfo()->setText(text);
    form->show();
}

void ShowInfoMessage(QWidget *owner, const QString &text, std::function<void()> afterOk)
{
    if (MessagePanel *panel = MessagePanel::Of(owner)) {
        panel->add(owner, TMessageKind::Warning, text, std::move(afterOk));
        return;
    }
    auto *form = new TTermInfoForm(owner, [afterOk = std::move(afterOk)](TModalResult) {
        if (afterOk)
            afterOk();
    });
    form->leaveKeyboardToOwner();
    form->LabelInfo()->setText(text);
    form->show();
}

void AskYesNo(QWidget *owner, const QString &text, bool warning, TCallbackTermInfo callback)
{
    auto *form = new TTermInfoForm(owner, std::move(callback));
    form->makeQuestion(warning);
    form->LabelInfo()->setText(text);
    form->show();
}
