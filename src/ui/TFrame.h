#pragma once

#include <QWidget>

class QLineEdit;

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
};
