#pragma once

#include <QLabel>

// A label on one line that never widens its screen: a text longer than the room is drawn with
// its middle left out ("…"), so a code keeps its start and end, and the whole text is the
// label's tooltip. text() stays the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    ElidedLabel(const QString &text, QWidget *parent);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
