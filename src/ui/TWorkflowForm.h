#pragma once

#include "ModalResult.h"

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;
class TFrame;

// A warehouse workflow: a fixed sequence of scan steps, one hidden page per step holding the
// step's frame, and "Chiudi" under them. Only the workflow's own Situazione... operations,
// which the frames reach through the workflow's owner interface, change the page.
//
// A workflow screen derives from this and from its owner interface, and implements FormShow:
// start its session record, add its steps, make the first current, load its texts.
class TWorkflowForm : public QWidget
{
    Q_OBJECT

public:
    // Ends the workflow: closes the screen, which is then released.
    void CloseOwner();

protected:
    // A new top-level screen owned by owner (the menu that opens it), 374 by 588.
    TWorkflowForm(QWidget *owner, const char *objectName, const char *tabControlName);

    // Builds the workflow; runs once, when the screen is first shown.
    virtual void FormShow() = 0;

    // Adds the next step's page, named pageName, with frame filling it.
    void addStep(const char *pageName, TFrame *frame);
    // Makes page current and puts the keyboard focus into focus (the step's edit), so that
    // the next scan lands there; steps that only show data pass none.
    void showStep(int page, QWidget *focus);
    int currentStep() const;

    // What "Chiudi" asks on the workflow's question page before leaving it: "Si" runs
    // onYes (a new cycle from an earlier step), "No" closes the screen.
    struct ChiudiQuestion
    {
        int page;
        std::function<QString()> text;
        std::function<void()> onYes;
    };
    void setChiudiQuestion(ChiudiQuestion question) { FQuestion = std::move(question); }

    void ButtonChiudiClick();
    void ChiudiCallback(TModalResult result);

    void showEvent(QShowEvent *event) override;

    QStackedWidget *TabControl;
    QPushButton *ButtonChiudi;

private:
    ChiudiQuestion FQuestion{-1, {}, {}};
    bool FShown = false;
};
