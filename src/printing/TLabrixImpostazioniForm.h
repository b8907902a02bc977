#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ScreenLayout;

// Where the print target comes from: one of the host's three print configurations ("Srv 1" to
// "Srv 3") or the terminal's own fields ("Term"), shown only while "Term" is chosen. The fields
// are kept when a host configuration is chosen, so they come back with "Term". Nothing is
// checked here: a bad value shows when something is printed.
class TLabrixImpostazioniForm final : public QWidget
{
    Q_OBJECT

public:
    // Filled from the settings as they are now.
    explicit TLabrixImpostazioniForm(QWidget *owner);

    void SetOpzConf(qint32 option);
    qint32 GetOpzConf() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpdateConfTermPanel();
    void ButtonSalvaClick();
    void ButtonAnnullaClick();
    // A caption over its edit, in the panel of the terminal's own fields.
    QLineEdit *addField(ScreenLayout &panel, const char *labelName, const QString &caption, const char *editName,
                        bool numberPad);

    QLabel *LabelOpzConfHeader;
    QRadioButton *RadioOpzConf1;
    QRadioButton *RadioOpzConf2;
    QRadioButton *RadioOpzConf3;
    QRadioButton *RadioOpzConf4;
    QWidget *PanelConfTerm;
    QLabel *LabelConfTermHeader;
    QLineEdit *EditServer;
    QLineEdit *EditUtente;
    QLineEdit *EditDitta;
    QLineEdit *EditStampante1;
    QLineEdit *EditStampante2;
    QPushButton *ButtonSalva;
    QPushButton *ButtonAnnulla;
    bool FTextsLoaded = false;
};
