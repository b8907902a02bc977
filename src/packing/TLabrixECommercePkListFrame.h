#pragma once

#include "TLabrixECommerceFrame.h"

// The pick-list step: the operator scans a pick list (lavorazione).
class TLabrixECommercePkListFrame final : public TLabrixECommerceFrame
{
    Q_OBJECT

public:
    TLabrixECommercePkListFrame(QWidget *parent, TLabrixECommerceSession *session);
    void Update() override;

private:
    QLineEdit *EditBarcode;
};
