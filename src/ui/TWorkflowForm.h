#pragma once

#include "ModalResult.h"
#include "WorkflowOwner.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LastScanLine;
class QPushButton;
class QStackedWidget;
class TFrame;

// A warehouse workflow: a fixed sequence of scan steps, one hidden page per step holding the
// step's frame, and "Chiudi" under them. Only the workflow's own Situazione... operations,
// which the frames reach through the workflow's owner interface, change the page.
//
// The first show builds the workflow: a new session record, the step frames in page order,
// the first step current, the screen's texts for its situation. A workflow screen derives from
// TWorkflowScreen<its owner interface> and says only what is its own: its frames
// (CreateSteps), its Situazione... operations and, where "Chiudi" asks before leaving, the
// question (DomandaChiudi). The constructor does nothing else than build the empty screen: the
// menu creates screens it may never show.
//
// No scan is dropped without a word: a code scanned on a page without a scan edit becomes the
// scan of the step the page leads on to (TFrame::leadsOnWith), or is refused with a message
// naming the page's buttons. The back key (Esc) does what the page's "Annulla" does, or where
// the page has none, "Chiudi".
class TWorkflowForm : public QWidget
{
    Q_OBJECT

public:
    // Ends the workflow: closes the screen, which is then released.
    void CloseOwner();
    // The scanner "types" code and Enter into the current step's scan edit, once the scan under
    // way has ended; nothing when the step has no scan edit or the screen is gone by then.
    void ScanIntoCurrentStep(const QString &code);

    // What the last scan taken did, on the line above the steps.
    void UltimaLettura(const QString &text);

    int currentStep() const;
    bool isCurrentStep(const TFrame *frame) const;

protected:
    // A new top-level screen owned by owner (the menu that opens it), 374 by 588, translated
    // with the host's table of situation.
    TWorkflowForm(QWidget *owner, const char *objectName, const char *tabControlName, int situation);

    // Starts the screen's new session record; the one of an earlier show is released.
    virtual void NewSessionRecord() = 0;
    // Creates the step frames with addStep, in page order.
    virtual void CreateSteps() = 0;
    // Makes the first step current; by default the step of page 0.
    virtual void FirstStep();

    // What "Chiudi" asks before leaving the current page: "Si" runs onYes (a new cycle from an
    // earlier step), "No" closes the screen. No question: "Chiudi" closes at once.
    struct ChiudiQuestion
    {
        QString text;
        std::function<void()> onYes;
    };
    virtual std::optional<ChiudiQuestion> DomandaChiudi() { return std::nullopt; }
    // The operator leaves the screen with "Chiudi": the work it holds is given up.
    virtual void Abbandona() {}

    // Adds the next step's page, named pageName, with frame filling it.
    template <class Frame>
    Frame *addStep(const char *pageName, Frame *frame)
    {
        placeStep(pageName, frame);
        return frame;
    }

    // Makes frame's step current: resets it (Setta), selects its page and puts the keyboard
    // focus into its scan edit, so that the next scan lands there.
    void situazione(TFrame *frame);
    // Selects frame's page without resetting it or moving the focus: for steps that only show
    // the data their caller just filled in.
    void showPage(TFrame *frame);

    void ButtonChiudiClick();
    void ChiudiCallback(TModalResult result);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    LastScanLine *LabelUltimaLettura;
    QStackedWidget *TabControl;
    QPushButton *ButtonChiudi;

private:
    void FormShow();
    void placeStep(const char *pageName, TFrame *frame);
    // A code scanned on frame's page, which has no scan edit; empty for Enter alone in its edit.
    void ScanOnPage(TFrame *frame, const QString &code);
    void BackKey();

    const int FSituation;
    // What "Si" does for the question being asked.
    std::function<void()> FOnYes;
    bool FShown = false;
    // What the scanner typed on a page with no edit to take it, and whether its Enter went down
    // there: the release of an Enter pressed elsewhere (a dialog's) is no scan.
    QString FTyped;
    bool FEnterPressed = false;
};

// The workflow screen of one owner interface, holding the screen's own session record.
template <class Owner>
class TWorkflowScreen : public TWorkflowForm, public Owner
{
public:
    using Record = typename Owner::SessionRecord;

    Record &Sessione() final
    {
        if (!FSessione)
            FSessione = std::make_unique<Record>();
        return *FSessione;
    }
    void CloseOwner() final { TWorkflowForm::CloseOwner(); }
    void UltimaLettura(const QString &text) final { TWorkflowForm::UltimaLettura(text); }

protected:
    using TWorkflowForm::TWorkflowForm;

private:
    void NewSessionRecord() final { FSessione = std::make_unique<Record>(); }

    std::unique_ptr<Record> FSessione;
};
