#pragma once

#include <QProxyStyle>

// The look of the scan edits: the application's own style, with the edit's frame drawn once
// for each size and look and then copied. The style draws it as an antialiased rounded outline,
// which costs more than all the rest of the edit's paint, and the edit repaints at each key a
// scanner types and at each flash.
class ScanEditStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // The one the scan edits share; it goes with the application.
    static ScanEditStyle *Instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    ScanEditStyle();
};
