#pragma once

#include <QSize>

class QAbstractButton;
class QMessageBox;
class QTableView;
class QWidget;

// The hand-held's measures, named once: every screen is laid out for a 376 by 608 screen held
// at arm's length and worked with a finger. Each name is one role; two roles may share a value
// today and still change apart.
namespace HandHeld {

// The hand-held's screen: the menus, the shell and the windows of goods out.
inline constexpr QSize Screen{376, 608};
// A workflow screen (TWorkflowForm) and the list of pending cartons opened over one.
inline constexpr QSize WorkflowWindow{374, 588};
// Scan-and-print, its print settings and packing.
inline constexpr QSize ToolWindow{376, 588};
// The message, question and password dialogs.
inline constexpr QSize MessageDialog{374, 480};
// The camera screens: the scanner, the photo screen and the picture it takes.
inline constexpr QSize CameraWindow{384, 580};
// The preview that reads a provisioning code: square, as the scanner's, within the shell's column.
inline constexpr QSize CodePreview{320, 320};
// The small input dialogs: the floor of a position and the input box.
inline constexpr QSize FloorDialog{246, 168};
inline constexpr QSize InputBox{245, 167};
// The slide-in menu of the main menu, as wide as a thumb reaches.
inline constexpr int DrawerWidth = 250;
// A picture to touch at the left end of the header (the menu's, the login's gear).
inline constexpr QSize HeaderIcon{38, 38};
// A tool button showing an icon alone, and scan-and-print's "Scan" with its text under it.
inline constexpr QSize IconButton{44, 44};
inline constexpr QSize ScanButton{64, 44};
// The scanner's running bar while its codes print, in the footer among its icon buttons.
inline constexpr int PrintingBarWidth = 44;
// The scanner's switches between a barcode's and a QR code's focus frame, touched on the preview.
inline constexpr QSize BarcodeSwitch{40, 40};
inline constexpr QSize QrCodeSwitch{72, 40};
// Packing's count of the carton's articles, beside its model.
inline constexpr QSize PackingCounter{48, 32};
// The white box round packing's running bar while the host answers.
inline constexpr QSize BusyBox{50, 50};

// Text sizes, in points.
namespace Pt {
// The running text: the least size of any text on the hand-held, the application's own there
// (HandHeldWindows), and the size of the screens laid out by hand (shell, scan-and-print, print
// settings, packing's captions and lists) and of the message dialogs.
inline constexpr int Text = 13;
// The small input dialogs.
inline constexpr int SmallDialog = 13;
// Packing's buttons, three to a row.
inline constexpr int CompactButton = 13;
// A step's data, and the captions and fields of a form to fill in.
inline constexpr int Data = 14;
// Buttons (bold): a step's, "Chiudi", the menus' entries, the dialogs'.
inline constexpr int Button = 14;
// The title (bold) over packing's steps and over a list.
inline constexpr int Heading = 14;
// Packing's scan edit.
inline constexpr int CompactScan = 14;
// The header bar's title (bold).
inline constexpr int Header = 15;
// A step's title (bold) and its scan edit, read at arm's length.
inline constexpr int Title = 16;
inline constexpr int Scan = 16;
// The square counter's number (bold).
inline constexpr int Counter = 16;
// What the host is doing while the step waits for it (bold).
inline constexpr int Notice = 16;
// "PICKING COMPLETATO" over packing's scan edit (bold).
inline constexpr int Banner = 18;
} // namespace Pt

// The box or circle a finger ticks in a check box or radio button (with its caption the row is
// at least Height::Touch high).
inline constexpr int Indicator = 28;

// Heights of the controls a finger works, in pixels.
namespace Height {
// The least side of what a finger hits: about 9 mm at the hand-held's density.
inline constexpr int Touch = 40;
// The small input dialogs' edit and buttons.
inline constexpr int DialogEdit = 40;
inline constexpr int DialogButton = 40;
// A choice among radio buttons.
inline constexpr int Option = 40;
// A row of a list of codes (the scanned codes, the pending cartons), tall enough to touch.
inline constexpr int CodeRow = 40;
// A field of a form to fill in, a drop-down list, packing's scan edit.
inline constexpr int Field = 40;
inline constexpr int CompactScan = 40;
// An entry of the slide-in menu.
inline constexpr int DrawerEntry = 42;
// An edit typed into by finger (the shell's, a password) or scanned into beside a button.
inline constexpr int TouchEdit = 44;
// A check box the operator ticks.
inline constexpr int CheckBox = 44;
// The header bar.
inline constexpr int Header = 48;
// A step's scan edit and buttons, "Chiudi".
inline constexpr int Scan = 48;
inline constexpr int Button = 48;
// A sub-menu's entry.
inline constexpr int MenuEntry = 48;
// The buttons of the message dialogs.
inline constexpr int MessageButton = 49;
// The shell's buttons, hit with the hand-held in one hand.
inline constexpr int TouchButton = 56;
// A main menu's entry, and a row of a list to pick from.
inline constexpr int MainMenuEntry = 64;
inline constexpr int ListRow = 64;
// The square counter's side.
inline constexpr int Counter = 72;
} // namespace Height

// Heights kept free for host texts of several lines, so the controls under them stay put.
namespace Room {
// The list's carton totals: on the confirmation step, and in the carton step's plainer text
// beside the counter.
inline constexpr int CartonTotals = 60;
inline constexpr int CartonTotalsBesideCounter = 48;
// The last association of goods in: title, code and package.
inline constexpr int LastAssociation = 96;
// The notice that the host is entering a package.
inline constexpr int BusyNotice = 96;
// A long host message about the product-package.
inline constexpr int HostMessage = 120;
} // namespace Room

} // namespace HandHeld

// Letters w at points (HandHeld::Pt), bold when asked; the family and the rest stay the screen's.
void SetTextSize(QWidget *w, int points, bool bold = false);
// A check box or radio button a finger ticks: its box or circle HandHeld::Indicator large, its
// row at least HandHeld::Height::Touch high.
void SetTouchIndicator(QAbstractButton *box);
// Rows of a list of codes HandHeld::Height::CodeRow high.
void SetCodeRows(QTableView *list);
// A message box's buttons as high as the message dialogs' (HandHeld::Height::MessageButton).
void SetTouchButtons(QMessageBox *box);
