#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// A step frame: a panel with controls of its own that a workflow screen places on one of its
// pages. Translation keys and the host's visibility rules name a frame's controls through the
// frame ("PosizPalletPalletForm.LabelTitolo"), so every frame is built with its name.
class TFrame : public QWidget
{
    Q_OBJECT

public:
    TFrame(QWidget *parent, const char *objectName) : QWidget(parent) { setObjectName(QLatin1String(objectName)); }

    // The edit that receives the step's scans and takes the focus when the step becomes
    // current; none for a step that only shows data.
    virtual QLineEdit *scanEdit() const { return nullptr; }

    // Resets the step's display: clears its edit and fills its labels from the session record.
    virtual void Setta();

    // The button that leads on from a page that only shows data to the next scan step; none
    // where the page leads nowhere else or to more than one place.
    QPushButton *leadOnButton() const { return FLeadOn; }
    // The edit that takes the scanner's keys on such a page, if the page has one.
    QLineEdit *leadOnEdit() const { return FLeadOnEdit; }

protected:
    // This page leads on to one scan step with button: a code scanned on the page runs the
    // button and becomes that step's scan (TWorkflowForm). With edit, the page's own edit takes
    // the scanner's keys, and Enter alone there runs the button.
    void leadsOnWith(QPushButton *button, QLineEdit *edit = nullptr);

private:
    QPushButton *FLeadOn = nullptr;
    QLineEdit *FLeadOnEdit = nullptr;
};
