#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The company selection: the companies the host allows the operator, the current one
// highlighted; "Seleziona" asks the host to switch and, when it agrees, every later request
// goes out for the new company.
class TSelezionaDittaForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TSelezionaDittaForm(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ListBoxDitteChange();
    void ButtonSelezionaClick();
    void ButtonChiudiClick();
    void ShowDittaCorrente(const QString &ditta);

    QLabel *LabelDittaCorrente;
    QListWidget *ListBoxDitte;
};
