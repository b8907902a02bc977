/*
 * Builds the article step of the packing session and redraws it from the session's state in
 * Update. Scans in the barcode edit go to the session's ScanCollo. The two function buttons hold
 * no fixed action: a property on each names one of the frame's actions, Update reassigns that
 * action for the current state, and FuncClick triggers it. Each action runs a session method
 * through GuardedSlot. The counter sums the quantities of every carton, while the line list shows
 * only the current carton.
 */
#include "TLabrixECommerceArticoliFrame.h"

#include "Guard.h"
#include "HandHeld.h"
#include "ScreenLayout.h"
#include "TDettCrtFrame.h"
#include "TLabrixECommerceSession.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor white = QColor::fromRgba(0xFFFFFFFF);
const QColor lime = QColor::fromRgba(0xFF00FF00);
const QColor red = QColor::fromRgba(0xFFFF0000);
const QColor green = QColor::fromRgba(0xFF008000);

// Name of the dynamic property through which a function button carries its current action.
const char *actionProperty = "action";

} // namespace

TLabrixECommerceArticoliFrame::TLabrixECommerceArticoliFrame(QWidget *parent, TLabrixECommerceSession *session)
    : TLabrixECommerceFrame(parent, "LabrixECommerceArticoliFrame", session)
{
    ScreenLayout column(this, ScreenLayout::Spacing::Style);
    LabelTitolo = column.heading("LabelTitolo", QStringLiteral("Scansionare un articolo"));

    RectangleBarcode = new QFrame(this);
    RectangleBarcode->setObjectName(QStringLiteral("RectangleBarcode"));
    RectangleBarcode->setAutoFillBackground(true);
    auto *band = new QGridLayout(RectangleBarcode);
    band->setContentsMargins(8, 8, 8, 8);
    EditBarcode = ScreenLayout::compactScanEdit(RectangleBarcode, "EditBarcode");
    OnScan(EditBarcode, [this](const QString &code) { Session()->ScanCollo(code); });
    LabelPickingCompletato = new QLabel(QStringLiteral("PICKING COMPLETATO"), RectangleBarcode);
    LabelPickingCompletato->setObjectName(QStringLiteral("LabelPickingCompletato"));
    LabelPickingCompletato->setAlignment(Qt::AlignCenter);
    SetTextSize(LabelPickingCompletato, HandHeld::Pt::Banner, true);
    // The edit and the completion label share one grid cell, and Update shows only one of them at
    // a time.
    band->addWidget(EditBarcode, 0, 0);
    band->addWidget(LabelPickingCompletato, 0, 0);
    column.addRow(RectangleBarcode);

    auto *modello = new QHBoxLayout;
    auto *staticModello = new QLabel(QStringLiteral("Modello crt.:"), this);
    staticModello->setObjectName(QStringLiteral("StaticModelloCrt"));
    LabelModelloCrt = new QLabel(this);
    LabelModelloCrt->setObjectName(QStringLiteral("LabelModelloCrt"));
    // The host's model name, however long, wraps beside the counter.
    LabelModelloCrt->setWordWrap(true);
    LabelModelloCrt->setTextFormat(Qt::PlainText);
    LabelContatore = new QLabel(QStringLiteral("0"), this);
    LabelContatore->setObjectName(QStringLiteral("LabelContatore"));
    LabelContatore->setAlignment(Qt::AlignCenter);
    LabelContatore->setFixedSize(HandHeld::PackingCounter);
    LabelContatore->setAutoFillBackground(true);
    QPalette counterPal = LabelContatore->palette();
    counterPal.setColor(QPalette::Window, white);
    LabelContatore->setPalette(counterPal);
    modello->addWidget(staticModello);
    modello->addWidget(LabelModelloCrt, 1);
    modello->addWidget(LabelContatore);
    column.addRow(modello);

    auto *buttons = new QGridLayout;
    ButtonFunc1 = ScreenLayout::compactButton(this, "ButtonFunc1", QStringLiteral("Func1"));
    ButtonDettCrt = ScreenLayout::compactButton(this, "ButtonDettCrt", QStringLiteral("Dett. Crt."));
    ButtonFunc2 = ScreenLayout::compactButton(this, "ButtonFunc2", QStringLiteral("Func2"));
    for (QPushButton *button : {ButtonFunc1, ButtonDettCrt, ButtonFunc2}) {
        // A hidden button keeps its column, so the others stay where the operator knows them.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    buttons->addWidget(ButtonFunc1, 0, 0);
    buttons->addWidget(ButtonDettCrt, 0, 1);
    buttons->addWidget(ButtonFunc2, 0, 2);
    for (int column = 0; column < 3; ++column)
        buttons->setColumnStretch(column, 1);
    column.addRow(buttons);

    DettCrtFrame = new TDettCrtFrame(this);
    column.addRow(DettCrtFrame, 1);
    // Right under the list, which takes the room left.
    auto *chiudi = ScreenLayout::compactButton(this, "ButtonChiudi", QStringLiteral("Chiudi"));
    column.addRow(chiudi);

    // The actions are made once. Update only moves them between the two function buttons, so each
    // action keeps its single connection to the session.
    ActionAddCollo = addAction("ActionAddCollo", QStringLiteral("Add. Collo"), &TLabrixECommerceSession::WaitAddCollo);
    ActionDelCollo = addAction("ActionDelCollo", QStringLiteral("Del. Collo"), &TLabrixECommerceSession::WaitDelCollo);
    ActionNuovoCrt = addAction("ActionNuovoCrt", QStringLiteral("Nuovo Crt."), &TLabrixECommerceSession::WaitTipoCartone);
    ActionDelCrt = addAction("ActionDelCrt", QStringLiteral("Del. Crt."), &TLabrixECommerceSession::DelCrt);
    ActionConferma = addAction("ActionConferma", QStringLiteral("Conferma"), &TLabrixECommerceSession::Conferma);

    ConnectClick(ButtonFunc1, this, [this] { FuncClick(ButtonFunc1); });
    ConnectClick(ButtonFunc2, this, [this] { FuncClick(ButtonFunc2); });
    ConnectClick(ButtonDettCrt, session, &TLabrixECommerceSession::MostraDettCrt);
    ConnectClick(chiudi, session, &TLabrixECommerceSession::Chiudi);
}

QAction *TLabrixECommerceArticoliFrame::addAction(const char *name, const QString &text,
                                                  void (TLabrixECommerceSession::*run)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    // The session is the connection's context object, so the connection ends if the session is
    // destroyed. The session pointer and the method are captured when the action is made.
    connect(action, &QAction::triggered, Session(), GuardedSlot([session = Session(), run] { (session->*run)(); }));
    return action;
}

void TLabrixECommerceArticoliFrame::assign(QPushButton *button, QAction *action, QColor colour)
{
    // The property is written even for a null action, so FuncClick on that button finds no action
    // and does nothing.
    button->setProperty(actionProperty, QVariant::fromValue(static_cast<QObject *>(action)));
    button->setVisible(action != nullptr);
    if (!action)
        return;
    button->setText(action->text());
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, colour);
    pal.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(pal);
    // The colour is set both in the palette and in a style sheet. colour.name() gives it as
    // #rrggbb text for the sheet.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }").arg(colour.name()));
}

void TLabrixECommerceArticoliFrame::FuncClick(QPushButton *button)
{
    // The property holds a QObject pointer. qobject_cast yields null for an unset property or a
    // null action, and then the click does nothing.
    if (auto *action = qobject_cast<QAction *>(button->property(actionProperty).value<QObject *>()))
        action->trigger();
}

void TLabrixECommerceArticoliFrame::Update()
{
    // Every part is redrawn from the session, so Update can be called after any change of state.
    const quint16 state = Session()->Status().Current;
    const bool complete = state == stWaitConferma;
    LabelTitolo->setText(complete ? QString() : QStringLiteral("Scansionare un articolo"));
    LabelPickingCompletato->setVisible(complete);
    QPalette pal = RectangleBarcode->palette();
    pal.setColor(QPalette::Window, complete ? lime : state == stWaitDelCollo ? red : white);
    RectangleBarcode->setPalette(pal);
    EditBarcode->setVisible(!complete);
    LabelModelloCrt->setText(Session()->ModelloCorrente());
    qint32 units = 0;
    // The counter adds TotQuantita over every carton of the picking, not only the current one.
    for (const auto &cartone : Session()->Cartoni())
        units += Dettagli::TotQuantita(cartone->FDettagli);
    LabelContatore->setText(QString::number(units));

    const TCartoneDTO *cartone = Session()->CartoneCorrente();
    // A current carton with no lines yet is handled like no carton: the operator is offered Del.
    // Crt. rather than Del. Collo.
    const bool hasLines = cartone && !cartone->FDettagli.isEmpty();
    // In stWaitConferma, Func1 removes an article and Func2 confirms. In stWaitDelCollo, Func1
    // goes back to adding. Otherwise Func1 removes an article once the carton has lines, and an
    // empty or missing carton offers only deleting the carton on Func2.
    if (state == stWaitConferma) {
        assign(ButtonFunc1, ActionDelCollo, red);
        assign(ButtonFunc2, ActionConferma, green);
    } else if (state == stWaitDelCollo) {
        assign(ButtonFunc1, ActionAddCollo, green);
        assign(ButtonFunc2, nullptr, {});
    } else if (hasLines) {
        assign(ButtonFunc1, ActionDelCollo, red);
        assign(ButtonFunc2, nullptr, {});
    } else {
        assign(ButtonFunc1, nullptr, {});
        assign(ButtonFunc2, ActionDelCrt, red);
    }

    // The list is cleared on every redraw so it holds only the current carton's lines. With no
    // current carton it stays empty.
    DettCrtFrame->Clear();
    if (cartone)
        DettCrtFrame->Add(cartone->FDettagli);
    // Focus goes back to the edit so the next scan lands there. In the complete mode the edit is
    // hidden, so focus is left where it is.
    if (!complete)
        EditBarcode->setFocus();
}
