#include "TSelezionaDittaForm.h"

#include "BackKey.h"
#include "BlockingMessage.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "RequestChannel.h"
#include "ScreenLayout.h"
#include "Session.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Each company a finger's height, so the right one is hit on the hand-held.
constexpr int itemHeight = HandHeld::Height::ListRow;
} // namespace

TSelezionaDittaForm::TSelezionaDittaForm(QWidget *parent)
    : QWidget(parent, Qt::Window), LabelDittaCorrente(new QLabel(this)), ListBoxDitte(new QListWidget(this))
{
    ScreenLayout screen = ScreenLayout::shellScreen(this, QStringLiteral("Selezione ditta"));

    LabelDittaCorrente->setObjectName(QStringLiteral("LabelDittaCorrente"));
    LabelDittaCorrente->setText(QStringLiteral("Ditta selezionata: "));
    LabelDittaCorrente->setWordWrap(true);
    ListBoxDitte->setObjectName(QStringLiteral("ListBoxDitte"));
    ListBoxDitte->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxDitte->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(ListBoxDitte, &QListWidget::itemSelectionChanged, this,
            GuardedSlot(this, &TSelezionaDittaForm::ListBoxDitteChange));

    screen.addRow(LabelDittaCorrente);
    screen.addRow(ListBoxDitte, 1);
    // Under the list, where the thumb of the hand holding the terminal reaches them.
    ConnectClick(screen.touchButton("ButtonSeleziona", QStringLiteral("Seleziona")), this,
                 &TSelezionaDittaForm::ButtonSelezionaClick);
    ConnectClick(screen.touchButton("ButtonChiudi", QStringLiteral("Esci")), this, &TSelezionaDittaForm::ButtonChiudiClick);
    OnBackKey(this, [this] { ButtonChiudiClick(); });
}

void TSelezionaDittaForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore), not from being opened.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TSelezionaDittaForm::FormShow()
{
    ListBoxDitte->clear();
    const std::shared_ptr<const TSessione> session = CurrentSession();
    // Nobody logged in: there is nobody to ask the host about.
    if (!session) {
        ShowDittaCorrente(QString());
        return;
    }

    const std::unique_ptr<TElencoDitteResponse> answer =
        JsonToObject<TElencoDitteResponse>(HttpPostJson(TSessione::endpoint.path(), ObjectToJsonString(*session)));
    // The list is shown whatever the status; no answer object gives an empty list.
    if (answer) {
        for (const QString &ditta : StringArrayToList(answer->FDitte)) {
            auto *item = new QListWidgetItem(ditta, ListBoxDitte);
            item->setSizeHint(QSize(0, itemHeight));
        }
    }
    const QList<QListWidgetItem *> current = ListBoxDitte->findItems(session->FDitta, Qt::MatchExactly);
    // None highlighted when the session's company is not in the list; also no row made
    // current, so that focusing the list does not highlight the first one by itself.
    ListBoxDitte->setCurrentItem(current.isEmpty() ? nullptr : current.constFirst());
    ShowDittaCorrente(session->FDitta);
    ListBoxDitte->setFocus();
}

void TSelezionaDittaForm::ListBoxDitteChange()
{
    const QList<QListWidgetItem *> highlighted = ListBoxDitte->selectedItems();
    if (!highlighted.isEmpty())
        ShowDittaCorrente(highlighted.constFirst()->text());
}

void TSelezionaDittaForm::ButtonSelezionaClick()
{
    const QList<QListWidgetItem *> highlighted = ListBoxDitte->selectedItems();
    const std::shared_ptr<const TSessione> session = CurrentSession();
    // Nothing highlighted (the session's company is not in the list and the operator has not
    // touched one): there is nothing to ask for.
    if (highlighted.isEmpty() || !session)
        return;

    const TSettaDittaRequest request{session->FUserId, highlighted.constFirst()->text()};
    const std::unique_ptr<TResponse> answer =
        JsonToObject<TResponse>(HttpPostJson(TSettaDittaRequest::endpoint.path(), ObjectToJsonString(request)));
    // No answer object at all: the company was not changed either.
    if (!answer || !answer->isSuccess()) {
        ShowBlockingMessage(this, QStringLiteral("Errore"));
        return;
    }
    // The host works for the new company from now on, so the session does too, before the
    // operator has even read the message.
    auto changed = std::make_shared<TSessione>(*session);
    changed->FDitta = request.FDitta;
    SetCurrentSession(std::move(changed));
    ShowBlockingMessage(this, QStringLiteral("Ditta selezionata correttamente"));
    close();
}

void TSelezionaDittaForm::ButtonChiudiClick()
{
    close();
}

void TSelezionaDittaForm::ShowDittaCorrente(const QString &ditta)
{
    LabelDittaCorrente->setText(QStringLiteral("Ditta selezionata: ") + ditta);
}
