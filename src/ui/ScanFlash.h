#pragma once

#include "ScanFeedback.h"

#include <QColor>
#include <QWidget>

class QTimer;

// The brief colour flash over a scan edit: a translucent fill and a solid frame in the
// outcome's colour, laid over the edit so its text stays readable. It takes no keys, no
// touches and no focus, so the next scan goes on while it shows. One per edit, made on the
// edit's first flash and reused; a new flash restarts it.
class ScanFlash final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int durationMs = 300;

    // Flashes edit in the outcome's colour and returns the flash.
    static ScanFlash *Flash(QWidget *edit, ScanOutcome outcome);
    static QColor Colour(ScanOutcome outcome);

    QColor colour() const { return FColour; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScanFlash(QWidget *edit);

    QColor FColour;
    QTimer *FTimer;
};
