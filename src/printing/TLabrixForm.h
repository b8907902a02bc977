#pragma once

#include "PrintingMessages.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class CounterButton;
class LastScanLine;
class ICameraSource;
class TFormScan;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TTermInfoForm;

// Scan and print: every scanned code goes to the host (TLabrixStampaRequest) with the print
// target, the host's print server prints the shipping labels, and the screen shows what the
// host says of the shipment. The counter counts the prints since the screen was shown or last reset.
//
// With the pick-list check on, the pick list starts empty, travels with every print and is
// replaced by the host's version after each successful one: the first print fixes the list,
// and the host checks the later scans against it.
//
// Scanners that send no Enter ("TerminaleNoCR" = "1", standard mode only): a code of ten or
// more characters, or of nine starting with "06", prints once the scanner has been quiet for
// noCRDelay.
class TLabrixForm final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultNoCRDelay{100};

    TLabrixForm(QWidget *owner, TLabrixModo modo, bool controlloListaUscita = false,
                std::chrono::milliseconds noCRDelay = DefaultNoCRDelay);
    ~TLabrixForm() override;

    TLabrixModo Modo() const { return FModo; }
    bool ListaUscitaFlag() const { return FListaUscitaFlag; }
    bool TerminaleNoCR() const { return FTerminaleNoCR; }
    // The pick list the prints are checked against, as the host last returned it. Shared with
    // whoever prints on this screen's behalf, and lives as long as the last of them.
    std::shared_ptr<TLabrixListaUscita> ListaUscitaDati() const { return FListaUscitaDati; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void EditBarcodeKeyUp();
    void EditBarcodeChangeTracking(const QString &text);
    void StampaSenzaInvio();
    void ButtonScanClick();
    void OpenScan(std::unique_ptr<ICameraSource> camera);
    void ButtonChiudiClick();

    // Prints code and clears the field; a failure shows in the error window.
    void StampaCampo(const QString &code);
    void StampaBarcode(const QString &code);
    void EnsurePrintInfo();
    void ShowErrore(const QString &text);
    bool IsColliSpeciali() const;
    void ResetContatore();
    void IncContatore();
    void setLabel(QLabel *label, const QString &text);


    const TLabrixModo FModo;
    const bool FListaUscitaFlag;
    bool FTerminaleNoCR = false;
    bool FTextsLoaded = false;
    QPointer<TTermInfoForm> FTermInfoForm;
    QPointer<TFormScan> FFormScan;
    std::optional<TLabrixMorvelWayPrintInfo> FMorvelWayPrintInfo;
    std::shared_ptr<TLabrixListaUscita> FListaUscitaDati;
    QTimer *FNoCRTimer;

    LastScanLine *LabelUltimaLettura;
    QLabel *LabelTitolo;
    QLineEdit *EditBarcode;
    QToolButton *ButtonScan;
    QLabel *LabelSpediz;
    QLabel *LabelEticTot;
    QLabel *LabelEticGiaStamp;
    QLabel *LabelEticDaStamp;
    CounterButton *ButtonContatore;
    QLabel *LabelPickListNum;
    QLabel *LabelOrderNum;
    QLabel *LabelCrtNum;
    QPushButton *ButtonChiudi;
};
