#pragma once

#include <QWidget>

// A step frame: a panel with controls of its own that a screen places on one of its pages.
// Translation keys and the host's visibility rules name a frame's controls through the frame
// ("PosizPalletPalletForm.LabelTitolo"), so every frame derives from this class.
class TFrame : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};
