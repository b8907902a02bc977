/*
 * Shows the accepted document's depositor, date, number and package count, and whether its goods
 * are suspended. Setta fills the labels from the document answer alone, not from the session, and
 * joins each translated caption to its value with ": ". Sel. Pallet asks the owner for the pallet
 * step. Annulla sends the operator back to the document step.
 */
#include "TInColliInputDocOkForm.h"

#include "Guard.h"
#include "Captions.h"
#include "InColliGeneric.h"
#include "GoodsInTexts.h"
#include "Localisation.h"
#include "ScreenLayout.h"

#include <QLabel>
#include <QPushButton>

TInColliInputDocOkForm::TInColliInputDocOkForm(QWidget *parent, IInColliClassGeneric *owner)
    : TFrame(parent, "InColliInputDocOkForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelDataDDT = step.dataLabel("LabelDataDDT");
    LabelNumeroDDT = step.dataLabel("LabelNumeroDDT");
    LabelColli = step.dataLabel("LabelColli");
    LabelMerceSospesa = step.dataLabel("LabelMerceSospesa");
    ButtonSelPallet = step.button("ButtonSelPallet", QStringLiteral("Sel. Pallet"));
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    ConnectClick(ButtonSelPallet, this, &TInColliInputDocOkForm::ButtonSelPalletClick);
    ConnectClick(ButtonAnnulla, this, &TInColliInputDocOkForm::ButtonAnnullaClick);
    // A pallet scanned here is the pallet step's.
    leadsOnWith(ButtonSelPallet);
}

void TInColliInputDocOkForm::Setta(const TInColliInputDocResponse &data)
{
    const QString sep = QStringLiteral(": ");
    LabelDepositante->setText(CaptionText(GoodsInTexts::Situazione, 11, QStringLiteral("Depositante"), sep, data.FCodiceDepositante));
    LabelDataDDT->setText(CaptionText(GoodsInTexts::Situazione, 12, QStringLiteral("Data DDT"), sep, data.FDataDoc));
    LabelNumeroDDT->setText(CaptionText(GoodsInTexts::Situazione, 13, QStringLiteral("Numero DDT"), sep, data.FNumeroDoc));
    // A plain number here, not the grouped count of other screens.
    LabelColli->setText(CaptionText(GoodsInTexts::Situazione, 14, QStringLiteral("Colli"), sep, QString::number(data.FNumeroPezzi)));
    // Only FSospeso equal to 1 shows the warning. Any other value empties the label, so a warning
    // from an earlier document does not stay on screen.
    LabelMerceSospesa->setText(data.FSospeso == 1 ? TranslateText(GoodsInTexts::Situazione, 15, QStringLiteral("Merce sospesa"))
                                                  : QString());
}

void TInColliInputDocOkForm::ButtonSelPalletClick()
{
    InColliClassOwner->SituazioneInColliInputPallet();
}

void TInColliInputDocOkForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliInputDoc();
}
