#pragma once

#include "TLabrixECommerceFrame.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The carton-type step: the operator scans the type of the carton to fill, with the model the
// host proposes and the units of the whole picking in view.
class TLabrixECommerceTipoCrtFrame final : public TLabrixECommerceFrame
{
    Q_OBJECT

public:
    TLabrixECommerceTipoCrtFrame(QWidget *parent, TLabrixECommerceSession *session);
    void Update() override;

private:
    QLineEdit *EditBarcode;
    QLabel *LabelModelloCrt;
    QLabel *LabelTotColli;
    QPushButton *ButtonAnnulla;
};
