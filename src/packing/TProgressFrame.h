#pragma once

#include <QWidget>

class QProgressBar;

// The busy overlay over the whole packing screen while a host call is pending: it takes the
// touches and the keys, so nothing reaches the frame underneath, and asks the operator to wait.
class TProgressFrame final : public QWidget
{
    Q_OBJECT

public:
    explicit TProgressFrame(QWidget *parent);

    bool Active() const { return FActive; }
    void setActive(bool active);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QProgressBar *AniIndicator;
    bool FActive = false;
};
