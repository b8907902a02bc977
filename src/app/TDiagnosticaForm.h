#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class ScannerKeyTest;
class SupportLog;
enum class ScanOutcome;

// The diagnostics, for whoever sets up or supports a terminal: version and build, the host
// address with the time of its round trips and its certificate, the settings file, the scanner,
// the scan's sound and flash, the last exchanges and the support log's end. Nothing on it
// changes a setting. Opened from the main menu's drawer; every key typed on it goes to the
// scanner test.
class TDiagnosticaForm final : public QWidget
{
    Q_OBJECT

public:
    // log: the support log the exchanges and its end come from; none shows neither.
    TDiagnosticaForm(QWidget *parent, std::shared_ptr<SupportLog> log);
    ~TDiagnosticaForm() override;

    // How many requests the round trip makes.
    static constexpr int RoundTrips = 10;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ButtonProvaHostClick();
    void ButtonAggiornaClick();
    void TryFeedback(ScanOutcome outcome);

    std::shared_ptr<SupportLog> FLog;
    QLabel *LabelHost;
    QPushButton *ButtonProvaHost;
    QLabel *LabelTempi;
    QLabel *LabelCertificato;
    ScannerKeyTest *FScannerTest;
    QPlainTextEdit *MemoScambi;
    QPlainTextEdit *MemoRegistro;
};
