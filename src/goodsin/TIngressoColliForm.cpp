#include "TIngressoColliForm.h"

#include "Situations.h"
#include "TInColliClassForm.h"
#include "TInColliINuovoForm.h"

#include <QPushButton>

TIngressoColliForm::TIngressoColliForm(QWidget *owner)
    : TSubMenuForm(owner, "IngressoColliForm", QStringLiteral("Ingresso colli"), Situazioni::IngressoColli, 1)
{
    using Menu = TIngressoColliForm;
    ButtonSceltaInColliClassP = addEntry("ButtonSceltaInColliClassP", QStringLiteral("1 - In. Colli da Class. P."),
                                         &Menu::ButtonSceltaInColliClassPClick);
    // Entries 2 and 3 lead nowhere on purpose; the host's rules may still show them.
    ButtonSceltaInCollPalletDoc = addEntry("ButtonSceltaInCollPalletDoc", QStringLiteral("2- In. Colli Pallet Doc."), [] {});
    ButtonSceltaInCollINuovo = addEntry("ButtonSceltaInCollINuovo", QStringLiteral("3 - In. Colli INuovo"), [] {});
    ButtonSceltaInColliClassM = addEntry("ButtonSceltaInColliClassM", QStringLiteral("4 - In. Colli da Class. M."),
                                         &Menu::ButtonSceltaInColliClassMClick);
    ButtonSceltaInCollINuovoA = addEntry("ButtonSceltaInCollINuovoA", QStringLiteral("5 - INuovo Aut."),
                                         &Menu::ButtonSceltaInCollINuovoAClick);
    ButtonSceltaInColliCommerce = addEntry("ButtonSceltaInColliCommerce", QStringLiteral("6 - Commerce"),
                                           &Menu::ButtonSceltaInColliCommerceClick);
    Button6Chiudi = addEntry("Button6Chiudi", QStringLiteral("7 - Chiudi"), &Menu::Button6ChiudiClick);

    mapKey(u'1', ButtonSceltaInColliClassP);
    mapKey(u'4', ButtonSceltaInColliClassM);
    mapKey(u'5', ButtonSceltaInCollINuovoA);
    // On purpose: "6" closes the menu (the button reads "7 - Chiudi"), no key opens "6 - Commerce",
    // and "7" does nothing.
    mapKey(u'6', Button6Chiudi);
}

void TIngressoColliForm::Inizializza()
{
    ButtonSceltaInCollPalletDoc->hide();
    ButtonSceltaInCollINuovo->hide();
}

void TIngressoColliForm::RulesApplied(const QString &rule)
{
    // A plain substring test on purpose: a rule that names entry 3 or entry 5, even in braces,
    // shows entry 5; only entry 3 in braces does not.
    if (rule.contains(QLatin1StringView("BUTTONSCELTAINCOLLINUOVO")) &&
        !rule.contains(QLatin1StringView("{BUTTONSCELTAINCOLLINUOVO}")))
        ButtonSceltaInCollINuovoA->show();
}

void TIngressoColliForm::ButtonSceltaInColliClassPClick()
{
    OpenScreen<TInColliClassPForm>();
}

void TIngressoColliForm::ButtonSceltaInColliClassMClick()
{
    OpenScreen<TInColliClassMForm>();
}

void TIngressoColliForm::ButtonSceltaInCollINuovoAClick()
{
    OpenScreen<TInColliINuovoForm>();
}

void TIngressoColliForm::ButtonSceltaInColliCommerceClick()
{
    OpenScreen<TInColliCommerceForm>();
}

void TIngressoColliForm::Button6ChiudiClick()
{
    close();
}
