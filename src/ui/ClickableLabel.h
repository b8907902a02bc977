#pragma once

#include <QLabel>

// A label that reacts to a touch, for drawer entries and pictures: clicked() when the finger
// (or mouse button) is lifted inside the label it went down on, so sliding off cancels.
class ClickableLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);
    explicit ClickableLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool FPressed = false;
};
