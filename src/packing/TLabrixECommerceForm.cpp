#include "TLabrixECommerceForm.h"

#include "Guard.h"
#include "HandHeld.h"
#include "LastScanLine.h"
#include "Quitting.h"
#include "TLabrixECommerceArticoliFrame.h"
#include "TLabrixECommerceDettCrtFrame.h"
#include "TLabrixECommercePkListFrame.h"
#include "TLabrixECommerceSession.h"
#include "TLabrixECommerceTipoCrtFrame.h"
#include "TProgressFrame.h"
#include "TTermInfoForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

TLabrixECommerceForm::TLabrixECommerceForm(QWidget *owner)
    : QWidget(owner, Qt::Window), FFrames(this, QMargins(6, 6, 6, 6))
{
    setObjectName(QStringLiteral("LabrixECommerceForm"));
    setWindowTitle(QStringLiteral("Form2"));
    // Released when closed, like every screen a menu opens; the menu also releases the one it
    // opened before when it opens the next.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(HandHeld::ToolWindow);
    // Over the frames, which hold the scan edits: the message panel rises only up to them.
    LabelUltimaLettura = FFrames.lastScanLine();
}

TLabrixECommerceForm::~TLabrixECommerceForm() = default;

void TLabrixECommerceForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!FSession)
        Guarded([this] { FormShow(); });
}

void TLabrixECommerceForm::FormShow()
{
    FSession = new TLabrixECommerceSession(this);
    FSession->OnStatusUpdate = [this] { StatusUpdate(); };
    FSession->OnUltimaLettura = [this](const QString &text) { LabelUltimaLettura->Show(text); };
    FSession->OnDlgNotify = [this](QObject *, const QString &msg, TDlgResponseProc responseProc) {
        // A message asks nothing: the scanner goes on while it is up (the next article after a
        // refused one is counted), and what follows its "Ok" is only a redraw.
        ShowInfoMessage(this, msg, [responseProc = std::move(responseProc)] { responseProc(false); });
    };
    FSession->OnDlgRequest = [this](QObject *, const QString &msg, TDlgResponseProc responseProc) {
        // Answered by touch only: a scanner's Enter while it is up answers nothing.
        AskYesNo(this, msg, false, [this, responseProc = std::move(responseProc)](TModalResult result) {
            responseProc(result == mrYes);
            TakeKeyboardBack();
        });
    };
    if (const std::optional<JournalEntry> ripresa = std::exchange(FRipresa, std::nullopt))
        FSession->Riprendi(*ripresa);
    else
        FSession->WaitPkList();
}

void TLabrixECommerceForm::TakeKeyboardBack()
{
    // Once the dialog has gone (it closes after its callback), the next scan goes to the edit
    // the frame just focused.
    QTimer::singleShot(0, this, GuardedSlot([this] {
        if (isVisible())
            activateWindow();
    }));
}

template <class Frame>
void TLabrixECommerceForm::showFrame(Frame *&frame)
{
    if (!frame) {
        frame = new Frame(this, FSession);
        FFrames.addRow(frame);
    }
    if (FCurrentFrame && FCurrentFrame != frame)
        FCurrentFrame->hide();
    FCurrentFrame = frame;
    frame->show();
    frame->Update();
}

void TLabrixECommerceForm::StatusUpdate()
{
    const TSessionStatusRec status = FSession->Status();
    if (status.Precedent == stWaitTask && FProgressFrame) {
        FProgressFrame->setActive(false);
        FProgressFrame->hide();
    }
    switch (status.Current) {
    case stChiuso:
        close();
        break;
    case stWaitTask:
        if (!FProgressFrame)
            FProgressFrame = new TProgressFrame(this);
        FProgressFrame->setGeometry(rect());
        FProgressFrame->show();
        FProgressFrame->setActive(true);
        FProgressFrame->raise();
        // Keys typed meanwhile go to the overlay, which drops them.
        FProgressFrame->setFocus();
        break;
    case stWaitPkList:
        showFrame(FPkListFrame);
        break;
    case stWaitTipoCartone:
        showFrame(FTipoCrtFrame);
        break;
    case stWaitAddCollo:
    case stWaitConferma:
    case stWaitDelCollo:
        showFrame(FArticoliFrame);
        break;
    case stMostraDettCrt:
        showFrame(FDettCrtFrame);
        break;
    default:
        break;
    }
}

void TLabrixECommerceForm::closeEvent(QCloseEvent *event)
{
    // The answer of a pending call (a confirmation above all) must reach the operator: the
    // overlay says to wait, and the channel's time-outs bound the wait. The application ending
    // goes first: the call in flight is waited for as the application goes.
    if (FSession && FSession->IsBusy() && !ApplicationQuitting()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TLabrixECommerceForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (FProgressFrame)
        FProgressFrame->setGeometry(rect());
}
