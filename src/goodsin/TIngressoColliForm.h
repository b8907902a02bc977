#pragma once

#include "TSubMenuForm.h"

// The goods-in menu: the classic flows (P and M), the new automatic flow and the commerce flow,
// each entry opening a new screen of its flow. The host's rules decide which entries the
// operator sees.
class TIngressoColliForm final : public TSubMenuForm
{
    Q_OBJECT

public:
    explicit TIngressoColliForm(QWidget *owner);

protected:
    void Inizializza() override;
    void RulesApplied(const QString &rule) override;

private:
    void ButtonSceltaInColliClassPClick();
    void ButtonSceltaInColliClassMClick();
    void ButtonSceltaInCollINuovoAClick();
    void ButtonSceltaInColliCommerceClick();
    void Button6ChiudiClick();

    QPushButton *ButtonSceltaInColliClassP;
    QPushButton *ButtonSceltaInCollPalletDoc;
    QPushButton *ButtonSceltaInCollINuovo;
    QPushButton *ButtonSceltaInColliClassM;
    QPushButton *ButtonSceltaInCollINuovoA;
    QPushButton *ButtonSceltaInColliCommerce;
    QPushButton *Button6Chiudi;
};
