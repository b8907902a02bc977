/*
 * Keeps a fixed table of start-up screens and step frames, each with a name, a frame flag and a
 * builder, and makes each widget only when it is first asked for. Screen finds the entry by name,
 * returns the widget stored in FMade while it still exists, and otherwise calls the builder. A
 * builder gets the menu as parent, or, for step frames, the hidden window that Frames creates once
 * under the menu. Impostazioni is Screen under the settings screen's name, and the login screen's
 * builder reaches it through the list it is handed.
 */
#include "StartupScreens.h"

#include "TControlloColliMainForm.h"
#include "TControlloPalletMainForm.h"
#include "TDummyLabelForm.h"
#include "TImpostazioniForm.h"
#include "TInColliClassForm.h"
#include "TInColliINuovoForm.h"
#include "TInColliInputColliForm.h"
#include "TInColliInputDocForm.h"
#include "TInColliInputDocOkForm.h"
#include "TInColliInputPalletOkForm.h"
#include "TInColliInputProdColloForm.h"
#include "TIngressoColliForm.h"
#include "TInputBoxMultiDeviceForm.h"
#include "TInsDatiPalletForm.h"
#include "TLoginForm.h"
#include "TPosizPalletMainForm.h"
#include "TRiposizColliMainForm.h"
#include "TSelezionaDittaForm.h"
#include "TTermInfo3Form.h"
#include "TTermInfo7Form.h"
#include "TTermInfoForm.h"
#include "TUscitaCartoniMainForm.h"
#include "TUscitaColliForm.h"
#include "TUscitaColliInterrogaListaForm.h"

#include <iterator>

namespace {

using Make = QWidget *(*)(StartupScreens &list, QWidget *menu, QWidget *frames);

// One row of the table; make receives the list itself so a builder can reach other entries, as the
// login screen's does for the settings screen.
struct Entry
{
    const char *name;
    // Step frames are made in the frames' window, screens over the menu.
    bool frame;
    // Screen passes frames as null for screens, and the builders of screens use only menu while
    // those of step frames use only frames.
    Make make;
};

// In the order the list has always been made; the settings screen first, as the login screen
// shows it.
const Entry entries[] = {
    // Shown only by the login's gear, after the settings password: it takes provisioning codes.
    {"TImpostazioniForm", false,
     [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * {
         return new TImpostazioniForm(menu, TCodiciConfigurazione::Accettati);
     }},
    {"TLoginForm", false,
     [](StartupScreens &list, QWidget *menu, QWidget *) -> QWidget * { return new TLoginForm([&list] { return list.Impostazioni(); }, menu);
     }},
    {"TSelezionaDittaForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TSelezionaDittaForm(menu); }},
    {"IngressoColliForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TIngressoColliForm(menu); }},
    {"InColliInputProdColloForm", true,
     [](StartupScreens &, QWidget *, QWidget *frames) -> QWidget * { return new TInColliInputProdColloForm(frames, nullptr); }},
    {"TTermInfoForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TTermInfoForm(menu); }},
    {"InColliInputColliForm", true,
     [](StartupScreens &, QWidget *, QWidget *frames) -> QWidget * { return new TInColliInputColliForm(frames, nullptr); }},
    {"InColliInputDocForm", true,
     [](StartupScreens &, QWidget *, QWidget *frames) -> QWidget * { return new TInColliInputDocForm(frames, nullptr); }},
    {"InColliInputPalletOkForm", true,
     [](StartupScreens &, QWidget *, QWidget *frames) -> QWidget * { return new TInColliInputPalletOkForm(frames, nullptr); }},
    {"InColliInputDocOkForm", true,
     [](StartupScreens &, QWidget *, QWidget *frames) -> QWidget * { return new TInColliInputDocOkForm(frames, nullptr); }},
    {"TTermInfo3Form", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TTermInfo3Form(menu); }},
    {"TInputBoxMultiDeviceForm", false,
     [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * {
         return new TInputBoxMultiDeviceForm(menu, QStringLiteral("Avviso"), QString(), QString());
     }},
    {"InColliClassMForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TInColliClassMForm(menu); }},
    {"InColliClassPForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TInColliClassPForm(menu); }},
    {"InColliINuovoForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TInColliINuovoForm(menu); }},
    {"RiposizColliMainForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TRiposizColliMainForm(menu); }},
    {"UscitaCartoniMainForm", false,
     [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TUscitaCartoniMainForm(menu, false); }},
    {"UscitaColliInterrogaListaForm", false,
     [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TUscitaColliInterrogaListaForm(menu, QString()); }},
    {"PosizPalletMainForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TPosizPalletMainForm(menu); }},
    {"TTermInfo7Form", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TTermInfo7Form(menu); }},
    {"ControlloPalletMainForm", false,
     [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TControlloPalletMainForm(menu); }},
    {"ControlloColliMainForm", false,
     [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TControlloColliMainForm(menu); }},
    {"UscitaColliForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TUscitaColliForm(menu); }},
    {"DummyLabelForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TDummyLabelForm(menu); }},
    {"InsDatiPalletForm", false,
     [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TInsDatiPalletForm(menu, QString()); }},
    {"InColliCommerceForm", false, [](StartupScreens &, QWidget *menu, QWidget *) -> QWidget * { return new TInColliCommerceForm(menu); }},
};

} // namespace

StartupScreens::StartupScreens(QWidget *menu) : FMenu(menu)
{
}

// Reads only the static table, in its order, so it needs no instance and the names come out in the
// same order as the entries.
QStringList StartupScreens::Names()
{
    QStringList names;
    for (const Entry &entry : entries)
        names << QLatin1String(entry.name);
    return names;
}

QWidget *StartupScreens::Screen(const QString &name)
{
    // A linear scan with an exact, case-sensitive comparison of the requested name against each
    // entry's name.
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
                                    [&](const Entry &e) { return name == QLatin1String(e.name); });
    // An unknown name returns before FMade is touched, so no empty slot is added for it.
    if (entry == std::end(entries))
        return nullptr;
    // operator[] inserts an empty QPointer the first time a name is asked for; holding a reference
    // lets the new widget be stored in that slot.
    QPointer<QWidget> &made = FMade[name];
    // A QPointer becomes null once its widget is deleted, so a destroyed screen is built again on
    // the next request instead of a dangling pointer being returned.
    if (!made)
        made = entry->make(*this, FMenu, entry->frame ? Frames() : nullptr);
    return made;
}

TImpostazioniForm *StartupScreens::Impostazioni()
{
    // The cast relies on the entry under this name building a TImpostazioniForm; Screen returns
    // null only for names absent from the table.
    return static_cast<TImpostazioniForm *>(Screen(QStringLiteral("TImpostazioniForm")));
}

QWidget *StartupScreens::Frames()
{
    // FFrames is a QPointer, so if the window has been deleted it is made again here.
    if (!FFrames) {
        // Qt::Window makes it a top-level window while the menu stays its parent, so it goes with
        // the menu; nothing here shows it, which keeps the frames off the screen.
        FFrames = new QWidget(FMenu, Qt::Window);
        FFrames->setObjectName(QStringLiteral("StartupFrames"));
    }
    return FFrames;
}
