/*
 * Shows a window-modal list of the setting changes a read provisioning code would make, and runs
 * the given action only when Applica is pressed. ChangesText renders the changes once into a
 * read-only text box that takes no focus, so the scanner's keys reach the window itself, where any
 * further code is refused with a message until this one is applied or cancelled.
 */
#include "TConfermaConfigurazioneForm.h"

#include "BackKey.h"
#include "BlockingMessage.h"
#include "Guard.h"
#include "ScreenLayout.h"
#include "TypedCode.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

TConfermaConfigurazioneForm::TConfermaConfigurazioneForm(QWidget *owner, const QList<TSettingChange> &changes,
                                                         std::function<void()> onApplica)
    : QWidget(owner, Qt::Window), FOnApplica(std::move(onApplica))
{
    setObjectName(QStringLiteral("ConfermaConfigurazioneForm"));
    setWindowModality(Qt::WindowModal);
    ScreenLayout screen = ScreenLayout::shellScreen(this, QStringLiteral("Configurazione"));
    screen.textLabel("LabelModifiche", QStringLiteral("Il codice letto cambia:"));
    auto *list = new QPlainTextEdit(ChangesText(changes), this);
    list->setObjectName(QStringLiteral("TextModifiche"));
    list->setReadOnly(true);
    list->setFocusPolicy(Qt::NoFocus); // the wedge scanner's keys go to the screen
    // Addresses and paths have no spaces to break at.
    list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    screen.addRow(list, 1);
    ConnectClick(screen.button("ButtonApplica", QStringLiteral("Applica")), this,
                 &TConfermaConfigurazioneForm::ButtonApplicaClick);
    ConnectClick(screen.button("ButtonAnnulla", QStringLiteral("Annulla")), this, [this] { close(); });
    screen.finish();
    OnBackKey(this, [this] { close(); });
    OnTypedCode(this, [this](const QString &) {
        ShowBlockingMessage(this, QStringLiteral("Codice non letto: prima applicare o annullare quello già letto."));
    });
    setFocus();
}

// Each change gives its key on one line, an indented "before -> after" line, and an indented note
// line when it has a note; an empty value reads "(vuoto)". Example: key Url from empty to x gives
// "Url" then "  (vuoto) -> x".
QString TConfermaConfigurazioneForm::ChangesText(const QList<TSettingChange> &changes)
{
    const auto shown = [](const QString &value) { return value.isEmpty() ? QStringLiteral("(vuoto)") : value; };
    QStringList lines;
    for (const TSettingChange &change : changes) {
        lines << change.key << QStringLiteral("  %1 -> %2").arg(shown(change.before), shown(change.after));
        if (!change.note.isEmpty())
            lines << QStringLiteral("  (%1)").arg(change.note);
    }
    return lines.join(u'\n');
}

void TConfermaConfigurazioneForm::ButtonApplicaClick()
{
    // The action is moved out of the member before the window closes, so it runs at most once and
    // is no longer held by the window when it is called.
    const std::function<void()> onApplica = std::exchange(FOnApplica, nullptr);
    close();
    if (onApplica)
        onApplica();
}
