#pragma once

#include "TLabrixECommerceFrame.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDettCrtFrame;

// The article step in its three modes: add (white band), remove (red band) and complete
// (lime band, "PICKING COMPLETATO" in place of the scan edit). The two function buttons take
// the action of the mode, with its text and colour.
class TLabrixECommerceArticoliFrame final : public TLabrixECommerceFrame
{
    Q_OBJECT

public:
    TLabrixECommerceArticoliFrame(QWidget *parent, TLabrixECommerceSession *session);
    void Update() override;

private:
    QAction *addAction(const char *name, const QString &text, void (TLabrixECommerceSession::*run)());
    // Shows button with action's text in colour, or hides it when there is no action.
    void assign(QPushButton *button, QAction *action, QColor colour);
    void FuncClick(QPushButton *button);

    QLabel *LabelTitolo;
    QFrame *RectangleBarcode;
    QLineEdit *EditBarcode;
    QLabel *LabelPickingCompletato;
    QLabel *LabelModelloCrt;
    QLabel *LabelContatore;
    QPushButton *ButtonFunc1;
    QPushButton *ButtonDettCrt;
    QPushButton *ButtonFunc2;
    TDettCrtFrame *DettCrtFrame;
    QAction *ActionAddCollo;
    QAction *ActionDelCollo;
    QAction *ActionNuovoCrt;
    QAction *ActionDelCrt;
    QAction *ActionConferma;
};
