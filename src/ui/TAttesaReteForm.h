#pragma once

#include <QDialog>

#include <chrono>

class QLabel;
class QPushButton;

// The network is missing: a request that never reached the host is being sent again. The window
// counts down to the end of the tries, says what the last one ran into, and lets the operator
// give up ("Rinuncia", or Esc); it closes only when the tries have ended (finish). It takes the
// keyboard: a code scanned meanwhile is refused, with its sound and a line here, never kept for
// later, since once the wait ends the step may be another one, where a code replayed could book
// what the operator no longer meant.
class TAttesaReteForm final : public QDialog
{
    Q_OBJECT

public:
    TAttesaReteForm(QWidget *owner, std::chrono::steady_clock::time_point deadline);
    ~TAttesaReteForm() override;

    // The seconds left and what the last try ran into.
    void refresh(const QString &failure);
    // The tries have ended: the window closes.
    void finish();

signals:
    // The operator gives up; the window stays until finish.
    void giveUpAsked();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void giveUp();
    void refuseScan();

    std::chrono::steady_clock::time_point FDeadline;
    bool FFinished = false;
    bool FGivingUp = false;
    QString FTyped;
    QLabel *LabelAttesa;
    QLabel *LabelErrore;
    QLabel *LabelLettura;
    QPushButton *ButtonRinuncia;
};
