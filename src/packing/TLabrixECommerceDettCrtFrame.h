#pragma once

#include "TLabrixECommerceFrame.h"

class QComboBox;
class TDettCrtFrame;

// The cartons of the picking, one chosen from a list, with its lines.
class TLabrixECommerceDettCrtFrame final : public TLabrixECommerceFrame
{
    Q_OBJECT

public:
    TLabrixECommerceDettCrtFrame(QWidget *parent, TLabrixECommerceSession *session);
    void Update() override;

private:
    void ComboCrtChange(int index);

    QComboBox *ComboCrt;
    TDettCrtFrame *DettCrtFrame;
};
