#include "TAttesaReteForm.h"

#include "DialogParts.h"
#include "Guard.h"
#include "HandHeld.h"
#include "LastScanLine.h"
#include "Localisation.h"
#include "Quitting.h"
#include "ScanFeedback.h"
#include "Situations.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The main menu's table is loaded at login and kept for the whole run: the wait's texts are
// there, with no request of their own while the network is missing.
constexpr int situation = Situazioni::MainForm;

// The refused code in a colour of its own, as a refusal reads elsewhere.
constexpr QRgb refusalColour = qRgb(192, 0, 0);

QLabel *addLine(QWidget *parent, const char *name, int points, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    SetTextSize(label, points, bold);
    return label;
}

} // namespace

TAttesaReteForm::TAttesaReteForm(QWidget *owner, std::chrono::steady_clock::time_point deadline)
    : QDialog(owner), FDeadline(deadline)
{
    setObjectName(QStringLiteral("AttesaReteForm"));
    setWindowTitle(QStringLiteral("Rete assente"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(HandHeld::MessageDialog);
    setFocusPolicy(Qt::StrongFocus);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImageAvviso"));
    picture->setPixmap(WarningPicture());
    auto *titolo = addLine(this, "LabelTitolo", HandHeld::Pt::Notice, true);
    titolo->setText(TranslateCaption(situation, QStringLiteral("AttesaReteForm.LabelTitolo"),
                                     QStringLiteral("Rete assente")));
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(titolo, 1);

    LabelAttesa = addLine(this, "LabelAttesa", HandHeld::Pt::Data, true);
    LabelErrore = addLine(this, "LabelErrore", HandHeld::Pt::Text);
    LabelLettura = addLine(this, "LabelLettura", HandHeld::Pt::Data);
    QPalette refusal = LabelLettura->palette();
    refusal.setColor(QPalette::WindowText, QColor(refusalColour));
    LabelLettura->setPalette(refusal);

    ButtonRinuncia = new QPushButton(TranslateCaption(situation, QStringLiteral("AttesaReteForm.ButtonRinuncia"),
                                                      QStringLiteral("Rinuncia")),
                                     this);
    ButtonRinuncia->setObjectName(QStringLiteral("ButtonRinuncia"));
    ButtonRinuncia->setMinimumHeight(HandHeld::Height::MessageButton);
    SetTextSize(ButtonRinuncia, HandHeld::Pt::Button, true);
    // The scanner's Enter must never give up: the keys stay with the window, the button is
    // for a finger.
    ButtonRinuncia->setFocusPolicy(Qt::NoFocus);
    ButtonRinuncia->setAutoDefault(false);
    ConnectClick(ButtonRinuncia, this, &TAttesaReteForm::giveUp);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LabelAttesa);
    layout->addWidget(LabelErrore);
    layout->addWidget(LabelLettura);
    layout->addStretch(1);
    layout->addWidget(ButtonRinuncia);
    refresh(QString());
}

TAttesaReteForm::~TAttesaReteForm() = default;

void TAttesaReteForm::refresh(const QString &failure)
{
    if (FGivingUp) {
        LabelAttesa->setText(TranslateText(situation, 91, QStringLiteral("Rinuncia in corso...")));
    } else {
        const auto left = std::chrono::duration<double>(FDeadline - std::chrono::steady_clock::now());
        const int seconds = std::max(0, int(std::ceil(left.count())));
        LabelAttesa->setText(LastScanText(situation, 90, QStringLiteral("Nuovo tentativo di invio in corso (%s s)"),
                                          {QString::number(seconds)}));
    }
    LabelErrore->setText(failure);
}

void TAttesaReteForm::finish()
{
    FFinished = true;
    accept();
}

void TAttesaReteForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The scanner types into whatever has the focus: on X11 a new window is not always given it.
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TAttesaReteForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        giveUp();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        refuseScan();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        FTyped += text;
}

void TAttesaReteForm::closeEvent(QCloseEvent *event)
{
    // A close from the window system is a giving up; the application ending closes it at once.
    if (FFinished || ApplicationQuitting()) {
        giveUp();
        // Not QDialog::closeEvent: it asks reject(), which here only gives up and leaves the
        // window up, and a refused close stops the application from closing the windows after it.
        done(QDialog::Rejected);
        event->accept();
        return;
    }
    event->ignore();
    giveUp();
}

void TAttesaReteForm::reject()
{
    giveUp();
}

void TAttesaReteForm::giveUp()
{
    if (FFinished || std::exchange(FGivingUp, true))
        return;
    ButtonRinuncia->setEnabled(false);
    refresh(LabelErrore->text());
    emit giveUpAsked();
}

void TAttesaReteForm::refuseScan()
{
    const QString code = std::exchange(FTyped, QString());
    if (code.isEmpty())
        return;
    LabelLettura->setText(LastScanText(situation, 92,
                                       QStringLiteral("Lettura %s non accettata: la rete \u00e8 assente, rileggere dopo."),
                                       {code}));
    RefuseStrayScan(LabelLettura);
}
