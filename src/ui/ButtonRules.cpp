/*
 * Shows or hides a screen's controls by rules the host returns for a main-menu button.
 * ApplyButtonRules sends the request and cuts the button's keyword segment out of the rule text.
 * It then hides the Chiudi buttons and sets each listed control's visibility by name, and both
 * helpers walk the screen with ForEachOwnedControl.
 */
#include "ButtonRules.h"

#include "ComponentWalk.h"
#include "LocalisationMessages.h"
#include "RequestChannel.h"

#include <QAbstractButton>

namespace {

// Any number without a keyword gives an empty string, and on that ApplyButtonRules returns after
// the request without applying anything.
QString keywordOf(int button)
{
    switch (button) {
    case 1: return QStringLiteral("SCELTAINCOLLI");
    case 2: return QStringLiteral("SCELTAPOSIZCOLLI");
    case 3: return QStringLiteral("SCELTAUSCITACOLLI");
    case 5: return QStringLiteral("SCELTACONTROLLO");
    default: return {};
    }
}

} // namespace

void HideCloseButtons(QWidget *screen)
{
    ForEachOwnedControl(screen, false, [](QWidget *w, const QStringList &) {
        // Frames are not entered here, so a Chiudi button inside a frame keeps its visibility. The
        // match ignores case.
        if (qobject_cast<QAbstractButton *>(w) && w->objectName().toUpper().startsWith(QLatin1StringView("CHIUDI")))
            w->hide();
    });
}

void SetVisibleByName(QWidget *container, const QString &upperName, bool visible)
{
    ForEachOwnedControl(container, true, [&](QWidget *w, const QStringList &) {
        if (w->objectName().toUpper() == upperName)
            w->setVisible(visible);
    });
}

QString ApplyButtonRules(QWidget *screen, int button)
{
    const std::shared_ptr<const TSessione> session = CurrentSession();
    if (!session || session->FUtente.isEmpty() || button == 4)
        return {};

    const QString keyword = keywordOf(button);
    TPulsantiRequest request;
    request.FPulsante = button;
    QString answer;
    SendRequest(TPulsantiRequest::endpoint, request, answer);
    const std::unique_ptr<TPulsantiResponse> rules = JsonToObject<TPulsantiResponse>(answer);
    if (!rules || !rules->isSuccess() || keyword.isEmpty())
        return {};

    // The first occurrence of the keyword anywhere in the rule text is taken.
    const qsizetype start = rules->FRegole.indexOf(keyword);
    if (start < 0)
        return {};
    // A segment the host did not end with ";" runs to the end of the text.
    const qsizetype end = rules->FRegole.indexOf(u';', start);
    // For "SCELTAINCOLLI=A,{B};X" and button 1, start is 0 and end is 19, so the segment is
    // "SCELTAINCOLLI=A,{B}". Removing everything up to the "=" then leaves "A,{B}".
    QString segment = rules->FRegole.mid(start, end < 0 ? -1 : end - start);
    const qsizetype equals = segment.indexOf(u'=');
    if (equals >= 0)
        segment.remove(0, equals + 1);
    if (segment.isEmpty())
        return {};

    HideCloseButtons(screen);
    for (QString item : segment.split(u',')) {
        // A closing brace anywhere hides the item, and the braces are stripped before matching:
        // "{B}" hides B, "A" shows A. Items are not upper-cased, so only upper-case names match.
        const bool visible = !item.contains(u'}');
        item.remove(u'{').remove(u'}');
        // "{}", ",," or a trailing comma would otherwise name every unnamed widget (scroll
        // bars, viewports, a frame's helpers).
        if (item.isEmpty())
            continue;
        SetVisibleByName(screen, item, visible);
    }
    // The list without its keyword, braces still in it.
    return segment;
}
