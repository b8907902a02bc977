#include "TInsDatiPalletForm.h"

#include "Guard.h"
#include "HandHeld.h"
#include "LoadPrintInfo.h"
#include "LocaleNumbers.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "TTermInfoForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace {

const QString erroreDati = QStringLiteral("Errore: Controllare i dati inseriti");
// The Status of the answer Memorizza makes up for input it could not read, sent nowhere.
const QString datiIlleggibili = QStringLiteral("-10");

// Reads the operator's number for field into value; an empty edit leaves value as it is.
// Measures, weights and counts cannot be negative.
template <class T>
void leggiCampo(const QLineEdit *edit, const QString &field, T &value, QString &error,
                ParsedNumber<T> (*parse)(const QString &, const QString &))
{
    if (!error.isEmpty() || edit->text().isEmpty())
        return;
    const ParsedNumber<T> parsed = parse(edit->text(), field);
    if (!parsed.ok())
        error = parsed.error;
    else if (parsed.value < 0)
        error = field + QStringLiteral(": \"") + edit->text() + QStringLiteral("\" non può essere negativo");
    else
        value = parsed.value;
}

} // namespace

TInsDatiPalletForm::TInsDatiPalletForm(QWidget *owner, const QString &barcode)
    : TInsDatiPalletForm(owner, QStringList(), barcode)
{
}

TInsDatiPalletForm::TInsDatiPalletForm(QWidget *owner, const QStringList &cartoni, const QString &barcode)
    : QWidget(owner, Qt::Window), Barcode(barcode), FListaCartoni(cartoni)
{
    setObjectName(QStringLiteral("InsDatiPalletForm"));
    setWindowTitle(QStringLiteral("InsDatiPallet"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(HandHeld::Screen);

    ScreenLayout column(this, QMargins(8, 8, 8, 8));
    CaptionGrid fields = column.fieldRows();
    const auto numberEdit = [this](const char *name, Qt::InputMethodHints hints) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setInputMethodHints(hints);
        return edit;
    };
    EditLunghezza = numberEdit("EditLunghezza", Qt::ImhFormattedNumbersOnly);
    EditLarghezza = numberEdit("EditLarghezza", Qt::ImhFormattedNumbersOnly);
    EditAltezza = numberEdit("EditAltezza", Qt::ImhFormattedNumbersOnly);
    EditVolume = numberEdit("EditVolume", Qt::ImhFormattedNumbersOnly);
    EditPeso = numberEdit("EditPeso", Qt::ImhFormattedNumbersOnly);
    EditNrColli = numberEdit("EditNrColli", Qt::ImhDigitsOnly);
    CheckBoxFilmatura = new QCheckBox(QStringLiteral("Filmatura"), this);
    CheckBoxFilmatura->setObjectName(QStringLiteral("CheckBoxFilmatura"));
    fields.addField("LabelLunghezza", QStringLiteral("Lunghezza"), EditLunghezza);
    fields.addField("LabelLarghezza", QStringLiteral("Larghezza"), EditLarghezza);
    fields.addField("LabelAltezza", QStringLiteral("Altezza"), EditAltezza);
    fields.addField("LabelVolume", QStringLiteral("Volume"), EditVolume);
    fields.addField("LabelPeso", QStringLiteral("Peso"), EditPeso);
    fields.addCheckBox(CheckBoxFilmatura);
    fields.addField("LabelNrColli", QStringLiteral("Nr Colli"), EditNrColli);
    // Tab goes down the screen as the fields are shown.
    setTabOrder(EditPeso, CheckBoxFilmatura);
    setTabOrder(CheckBoxFilmatura, EditNrColli);
    // Enter ends a number and goes on to the next, as on a paper form: "120 Enter 80" is two
    // measures, not 12080.
    const QList<QLineEdit *> numbers{EditLunghezza, EditLarghezza, EditAltezza, EditVolume, EditPeso, EditNrColli};
    for (qsizetype i = 0; i + 1 < numbers.size(); ++i)
        connect(numbers[i], &QLineEdit::returnPressed, numbers[i + 1], GuardedSlot([next = numbers[i + 1]] {
                    next->setFocus(Qt::TabFocusReason);
                    next->selectAll();
                }));

    // No scan edit here: the buttons take the focus like the fields.
    ButtonMemorizza = column.button("ButtonMemorizza", QStringLiteral("Memorizza e chiudi"), Qt::StrongFocus);
    ButtonAnnulla = column.button("ButtonAnnulla", QStringLiteral("Annulla e chiudi"), Qt::StrongFocus);
    ButtonStampa = column.button("ButtonStampa", QStringLiteral("Stampa e chiudi"), Qt::StrongFocus);
    column.finish();
    // Nothing is stored before the host has said which pallet record this is.
    ButtonMemorizza->setEnabled(false);
    ButtonStampa->setEnabled(false);

    // The volume follows a dimension once the operator has finished typing it: computed on
    // every keystroke it would stop at the first digit of the last dimension typed.
    for (QLineEdit *dimension : {EditLunghezza, EditLarghezza, EditAltezza}) {
        connect(dimension, &QLineEdit::textEdited, this, [this] { FMisuraCambiata = true; });
        connect(dimension, &QLineEdit::editingFinished, this, GuardedSlot(this, &TInsDatiPalletForm::CalcolaVolume));
    }
    // A volume the operator types is theirs until a measure changes again.
    connect(EditVolume, &QLineEdit::textEdited, this, [this] { FMisuraCambiata = false; });
    ConnectClick(ButtonMemorizza, this, &TInsDatiPalletForm::ButtonMemorizzaClick);
    ConnectClick(ButtonAnnulla, this, &TInsDatiPalletForm::ButtonAnnullaClick);
    ConnectClick(ButtonStampa, this, &TInsDatiPalletForm::ButtonStampaClick);
}

TInsDatiPalletForm::~TInsDatiPalletForm()
{
    // A dimension that has the focus loses it as the children go, which would finish its
    // editing on a screen half gone.
    for (QLineEdit *dimension : {EditLunghezza, EditLarghezza, EditAltezza})
        dimension->disconnect(this);
}

void TInsDatiPalletForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TInsDatiPalletForm::FormShow()
{
    FDatiPallet.reset();
    FMisuraCambiata = false;
    ButtonMemorizza->setEnabled(false);
    ButtonStampa->setEnabled(false);

    TDatiPalletInsRequest request;
    request.FBarcode = Barcode;
    auto answer = PostScan<TDatiPalletResponse>(TDatiPalletInsRequest::carica, request);
    if (!answer) {
        CaricaFallito(NoAnswerText());
        return;
    }
    if (!answer->isSuccess()) {
        CaricaFallito(answer->FMessaggio);
        return;
    }
    FDatiPallet = std::move(answer);
    const TDatiPalletResponse &dati = *FDatiPallet;
    ButtonMemorizza->setVisible(dati.Presente());
    if (dati.Presente()) {
        const auto show = [](QLineEdit *edit, double value) {
            if (value > 0)
                edit->setText(FormatDecimal(value));
        };
        show(EditLunghezza, dati.FLunghezza);
        show(EditLarghezza, dati.FLarghezza);
        show(EditAltezza, dati.FAltezza);
        show(EditVolume, dati.FVolume);
        show(EditPeso, dati.FPeso);
        CheckBoxFilmatura->setChecked(dati.FFlagFilmatura);
        if (dati.FNrColli > 0)
            EditNrColli->setText(QString::number(dati.FNrColli));
        // Measures the host has without their volume: the volume of those measures. A volume
        // the host has is shown and stored as it is.
        FMisuraCambiata = dati.FVolume <= 0;
        CalcolaVolume();
    }
    ButtonMemorizza->setEnabled(true);
    ButtonStampa->setEnabled(true);
}

void TInsDatiPalletForm::CaricaFallito(const QString &text)
{
    MessaggioInPrimoPiano(text, true);
    // Nothing to complete: the screen makes way at once for the one that opened it, where the
    // scanner goes on while the message is up, and the message's "Ok" closes it. Once the show
    // under way has ended: hidden within it, it would be shown all the same.
    QTimer::singleShot(0, this, GuardedSlot([this] {
        hide();
        if (QWidget *opener = parentWidget())
            opener->window()->activateWindow();
    }));
}

void TInsDatiPalletForm::MessaggioInPrimoPiano(const QString &text, bool chiudeSchermata)
{
    TCallbackTermInfo callback;
    if (chiudeSchermata)
        callback = [this](TModalResult) { close(); };
    auto *dialog = new TTermInfoForm(this, std::move(callback));
    // Its "Ok" only closes the screen, which has nothing left to do: the scanner goes on meanwhile.
    if (chiudeSchermata)
        dialog->leaveKeyboardToOwner();
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->LabelInfo()->setText(text);
    dialog->show();
}

void TInsDatiPalletForm::CalcolaVolume()
{
    // A volume of its own (typed, loaded or computed) stays; an empty or zero one follows the
    // measures, and only once a measure has changed since it was set: what the operator sees is
    // what is stored (a loaded or typed 0,96 is not a zero volume).
    if (!FMisuraCambiata)
        return;
    if (const QString volume = EditVolume->text(); !volume.isEmpty()) {
        const ParsedNumber<double> parsed = ParseDecimal(volume, QString());
        if (!parsed.ok() || parsed.value != 0)
            return;
    }
    double prodotto = 1;
    for (QLineEdit *dimension : {EditLunghezza, EditLarghezza, EditAltezza}) {
        if (dimension->text().isEmpty())
            return;
        // A dimension that cannot be read is reported when storing; no volume from it.
        const ParsedNumber<double> parsed = ParseDecimal(dimension->text(), QString());
        if (!parsed.ok() || parsed.value < 0)
            return;
        prodotto *= parsed.value;
    }
    EditVolume->setText(FormatFixed(prodotto, 2));
    FMisuraCambiata = false;
}

std::unique_ptr<TDatiPalletResponse> TInsDatiPalletForm::Memorizza()
{
    // Pressing a store button finishes the typing of a dimension as well.
    CalcolaVolume();

    TDatiPalletInsRequest request;
    request.FBarcode = Barcode;
    request.FCartoni = FListaCartoni;
    QString error;
    leggiCampo(EditLunghezza, QStringLiteral("Lunghezza"), request.FLunghezza, error, &ParseDecimal);
    leggiCampo(EditLarghezza, QStringLiteral("Larghezza"), request.FLarghezza, error, &ParseDecimal);
    leggiCampo(EditAltezza, QStringLiteral("Altezza"), request.FAltezza, error, &ParseDecimal);
    leggiCampo(EditVolume, QStringLiteral("Volume"), request.FVolume, error, &ParseDecimal);
    leggiCampo(EditPeso, QStringLiteral("Peso"), request.FPeso, error, &ParseDecimal);
    leggiCampo(EditNrColli, QStringLiteral("Nr Colli"), request.FNrColli, error, &ParseWholeNumber);
    request.FFlagFilmatura = CheckBoxFilmatura->isChecked();
    if (!error.isEmpty()) {
        ShowInfoMessage(this, erroreDati + u'\r' + error);
        return std::make_unique<TDatiPalletResponse>(datiIlleggibili, error);
    }
    request.FId = FDatiPallet ? FDatiPallet->FId : 0;

    auto answer = PostScan<TDatiPalletResponse>(TDatiPalletInsRequest::memorizza, request);
    if (!answer) {
        ShowInfoMessage(this, NoAnswerText());
        return std::make_unique<TDatiPalletResponse>(QStringLiteral("0"), NoAnswerText());
    }
    if (answer->Errore()) {
        ShowInfoMessage(this, answer->FMessaggio);
        return answer;
    }
    // The host has the pallet now: storing again (a print to retry) updates that record.
    if (FDatiPallet && answer->Presente())
        FDatiPallet->FId = answer->FId;
    emit memorizzato();
    return answer;
}

void TInsDatiPalletForm::ButtonMemorizzaClick()
{
    if (!FDatiPallet)
        return;
    if (!Memorizza()->Errore())
        close();
}

void TInsDatiPalletForm::ButtonAnnullaClick()
{
    close();
}

void TInsDatiPalletForm::ButtonStampaClick()
{
    if (!FDatiPallet)
        return;
    const std::unique_ptr<TDatiPalletResponse> stored = Memorizza();
    if (stored->Errore()) {
        // A value that cannot be read has its one message, naming the field: a second one on top
        // would hide which field to correct.
        if (stored->FStatus != datiIlleggibili)
            MessaggioInPrimoPiano(QStringLiteral("Impossibile salvare"), false);
        return;
    }
    // The data are stored; from here on a failure leaves only the label to print, and the
    // screen stays so that the operator can try again.
    TLabrixStampaDummyLabelRequest request;
    request.FBarcode = stored->FColloOrdineMadre;
    request.FMorvelWayPrintInfo.Assign(RequirePrintInfo());
    const auto answer = PostScan<TLabrixStampaDummyLabelResponse>(TLabrixStampaDummyLabelRequest::endpoint, request);
    if (!answer) {
        ShowInfoMessage(this, NoAnswerText());
        return;
    }
    if (answer->HasError()) {
        ShowInfoMessage(this, answer->FMessaggio);
        return;
    }
    close();
}
