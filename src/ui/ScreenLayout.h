#pragma once

#include <QList>
#include <QMargins>
#include <QString>
#include <Qt>

class HeaderBar;
class LastScanLine;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Rows of a caption at the left and its value or field at its right, in a grid that stands in
// a screen's column (ScreenLayout::valueRows, fieldRows). Rows go top to bottom as added.
class CaptionGrid
{
public:
    // A row of caption and the label of a value, right-aligned; returns the value's label.
    QLabel *addValue(const char *captionName, const QString &caption, const char *valueName);
    // A row of caption and field, lettered like a step's data, the field high enough to touch.
    void addField(const char *captionName, const QString &caption, QWidget *field);
    // A check box in the fields' column, lettered like them: its own text is its caption.
    void addCheckBox(QCheckBox *box);
    // widget at the right of count rows from first, centred beside them.
    void addBeside(QWidget *widget, int first, int count);

private:
    friend class ScreenLayout;
    CaptionGrid(QWidget *screen, QGridLayout *grid) : FScreen(screen), FGrid(grid) {}

    QWidget *FScreen;
    QGridLayout *FGrid;
    int FRow = 0;
};

// Makes the controls of the hand-held's screens, each sized and lettered for its role
// (HandHeld.h), and places them in the screen's column, top to bottom: a step's title, scan
// edit and data labels with its buttons at the bottom; the shell's labels, touch edits and
// buttons; packing's compact controls; rows of captions and values, and rows the screen makes
// itself. A member makes its control in the screen and places it at once, except the buttons
// that finish puts at the bottom; a static function only makes one, in the screen or in a
// panel of it, for a row the screen lays out itself. Controls are made in the order of the
// calls, the order in which the translation dump lists them.
class ScreenLayout
{
public:
    // How far the column stands from the screen's edges and its rows from one another.
    enum class Spacing {
        Step,  // 8 and 8, as every step frame
        Style, // the style's own, as packing's frames
    };

    explicit ScreenLayout(QWidget *screen, Spacing spacing = Spacing::Step);
    // Margins of its own; a spacing of -1 leaves the style's.
    ScreenLayout(QWidget *screen, const QMargins &margins, int spacing = -1);

    // A window of the shell (login, company selection, settings): the hand-held's size, text
    // that reads at arm's length, the header with title and the column under it.
    static ScreenLayout shellScreen(QWidget *screen, const QString &title);
    // The shell screen's header, for a small control laid over its left end; none otherwise.
    HeaderBar *header() const { return FHeader; }

    // A step's title, bold and centred, wrapped when long.
    QLabel *title(const char *name, const QString &text);
    // A title over a list or over one of packing's steps: bold, on one line.
    QLabel *heading(const char *name, const QString &text, Qt::Alignment alignment = Qt::AlignCenter);
    // A label in the screen's own text: a caption, the shell's field names.
    QLabel *textLabel(const char *name, const QString &text);
    // A line of host data: plain text, never markup, wrapped when long.
    QLabel *dataLabel(const char *name, const QString &text = {});
    // The line saying what the screen's last scan taken did; above the scan edit, out of the
    // message panel's way.
    LastScanLine *lastScanLine(const char *name = "LabelUltimaLettura");
    // The edit a step's scans go into.
    QLineEdit *scanEdit(const char *name);
    // Packing's scan edit, smaller, under its smaller title.
    QLineEdit *compactScanEdit(const char *name);
    static QLineEdit *compactScanEdit(QWidget *parent, const char *name);
    // A field of a form, its caption above it.
    QLineEdit *fieldEdit(const char *name);
    // An edit box high enough for a fingertip.
    QLineEdit *touchEdit(const char *name);
    static QLineEdit *touchEdit(QWidget *parent, const char *name);
    // The shell's buttons, for a finger of the hand holding the terminal.
    QPushButton *touchButton(const char *name, const QString &text);
    // A button in the screen's own text, as high as a step's.
    QPushButton *textButton(const char *name, const QString &text);
    static QPushButton *textButton(QWidget *parent, const char *name, const QString &text);

    // A step's button, put at the bottom by finish. It takes no focus, which stays in the scan
    // edit; a screen without one may let its buttons take it.
    QPushButton *button(const char *name, const QString &text, Qt::FocusPolicy focus = Qt::NoFocus);
    static QPushButton *button(QWidget *parent, const char *name, const QString &text);
    // Packing's buttons, lettered smaller to go three to a row; put at the bottom by finish.
    QPushButton *compactButton(const char *name, const QString &text);
    static QPushButton *compactButton(QWidget *parent, const char *name, const QString &text);
    // An entry of a menu, height pixels high.
    static QPushButton *menuEntry(QWidget *parent, const char *name, const QString &text, int height);

    // A row the screen made itself: a panel, a list, a row of controls. A row with a stretch
    // grows into the room left free (a list, the step's pages).
    void addRow(QWidget *row, int stretch = 0, Qt::Alignment alignment = {});
    void addRow(QLayout *row, int stretch = 0);
    void addSpacing(int size);
    void addStretch(int stretch = 0);
    // Moves labels, already in the column, into a column of their own at the left of counter,
    // where the first of them stood.
    void besideCounter(const QList<QLabel *> &labels, QWidget *counter, Qt::Alignment counterAlignment = Qt::AlignTop);
    // Rows of captions and the host's values, the values right-aligned.
    CaptionGrid valueRows();
    // Rows of captions and the fields the operator fills in.
    CaptionGrid fieldRows();

    // Puts the buttons at the bottom, under the room left free or under the row that grows into
    // it; call once every row is added.
    void finish();

private:
    ScreenLayout(QWidget *screen, QBoxLayout *column, HeaderBar *header);
    template <class Control>
    Control *placed(Control *control);
    QPushButton *atBottom(QPushButton *button);

    QWidget *FScreen;
    QBoxLayout *FColumn;
    HeaderBar *FHeader = nullptr;
    QList<QPushButton *> FButtons;
    bool FRowGrows = false;
};
