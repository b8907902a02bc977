/*
 * Builds a hand-held screen from top to bottom in one vertical column: most of ScreenLayout's
 * factory methods make a named control parented to the screen, size it and add it to the column at
 * once, while bottom buttons are only collected. CaptionGrid fills a grid of caption rows within
 * the column. finish goes after the rows: it adds a stretch unless a growing row was added, then
 * appends the collected buttons, so the buttons end the column. The overloads that take a parent
 * make a control without placing it, for a layout of the caller's own.
 */
#include "ScreenLayout.h"

#include "HandHeld.h"
#include "HeaderBar.h"
#include "LastScanLine.h"
#include "ScanEdit.h"
#include "ScanEditStyle.h"
#include "WrappedLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A negative spacing leaves the layout's default spacing as it is.
QBoxLayout *column(QWidget *screen, const QMargins &margins, int spacing)
{
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(margins);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// Sets the object name and returns the control with its own type, so making and naming a control
// fit in one expression.
template <class Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Shared by button and compactButton, which differ only in point size; NoFocus keeps the keyboard
// in the scan edit when the button is touched.
QPushButton *stepButton(QWidget *parent, const char *name, const QString &text, int points)
{
    auto *button = named(new QPushButton(text, parent), name);
    button->setMinimumHeight(HandHeld::Height::Button);
    button->setFocusPolicy(Qt::NoFocus); // the focus stays in the scan edit
    SetTextSize(button, points, true);
    return button;
}

} // namespace

// Puts a caption in column 0 and an empty right-aligned value label in column 1, and returns the
// value for the caller to fill; FRow moves on only after the second widget is placed, so both
// share a row.
QLabel *CaptionGrid::addValue(const char *captionName, const QString &caption, const char *valueName)
{
    FGrid->addWidget(named(new QLabel(caption, FScreen), captionName), FRow, 0);
    auto *value = named(new QLabel(FScreen), valueName);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FGrid->addWidget(value, FRow++, 1);
    return value;
}

void CaptionGrid::addField(const char *captionName, const QString &caption, QWidget *field)
{
    auto *label = named(new QLabel(caption, FScreen), captionName);
    SetTextSize(label, HandHeld::Pt::Data);
    SetTextSize(field, HandHeld::Pt::Data);
    field->setMinimumHeight(HandHeld::Height::Field);
    FGrid->addWidget(label, FRow, 0);
    FGrid->addWidget(field, FRow++, 1);
}

void CaptionGrid::addCheckBox(QCheckBox *box)
{
    SetTextSize(box, HandHeld::Pt::Data);
    SetTouchIndicator(box);
    FGrid->addWidget(box, FRow++, 1);
}

// Places widget in column 2 across count grid rows starting at first: first 0 and count 2 span the
// first two rows added.
void CaptionGrid::addBeside(QWidget *widget, int first, int count)
{
    FGrid->addWidget(widget, first, 2, count, 1, Qt::AlignCenter);
}

// Step spacing gives 8-pixel margins on every side and 8 pixels between rows; any other spacing
// keeps the layout's defaults.
ScreenLayout::ScreenLayout(QWidget *screen, Spacing spacing)
    : ScreenLayout(screen, spacing == Spacing::Step ? column(screen, QMargins(8, 8, 8, 8), 8) : new QVBoxLayout(screen),
                   nullptr)
{
}

ScreenLayout::ScreenLayout(QWidget *screen, const QMargins &margins, int spacing)
    : ScreenLayout(screen, column(screen, margins, spacing), nullptr)
{
}

// The other constructors pass a null header; only shellScreen supplies one.
ScreenLayout::ScreenLayout(QWidget *screen, QBoxLayout *column, HeaderBar *header)
    : FScreen(screen), FColumn(column), FHeader(header)
{
}

template <class Control>
Control *ScreenLayout::placed(Control *control)
{
    FColumn->addWidget(control);
    return control;
}

// Buttons are kept aside, not added, so that finish can put them under every row added after them.
QPushButton *ScreenLayout::atBottom(QPushButton *button)
{
    FButtons.append(button);
    return button;
}

// The outer layout has no margins and no spacing so the header bar reaches the screen's edges;
// rows go into the inner content layout, which takes stretch 1 and so all the height below the
// header.
ScreenLayout ScreenLayout::shellScreen(QWidget *screen, const QString &title)
{
    screen->setWindowTitle(title);
    screen->resize(HandHeld::Screen);
    SetTextSize(screen, HandHeld::Pt::Text);

    auto *header = new HeaderBar(title, screen);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(12, 16, 12, 12);
    content->setSpacing(8);
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(content, 1);
    return ScreenLayout(screen, content, header);
}

QLabel *ScreenLayout::title(const char *name, const QString &text)
{
    auto *label = named(new WrappedLabel(text, FScreen), name);
    label->setAlignment(Qt::AlignCenter);
    SetTextSize(label, HandHeld::Pt::Title, true);
    return placed(label);
}

QLabel *ScreenLayout::heading(const char *name, const QString &text, Qt::Alignment alignment)
{
    auto *label = named(new QLabel(text, FScreen), name);
    label->setAlignment(alignment);
    SetTextSize(label, HandHeld::Pt::Heading, true);
    return placed(label);
}

QLabel *ScreenLayout::textLabel(const char *name, const QString &text)
{
    auto *label = named(new QLabel(text, FScreen), name);
    return placed(label);
}

QLabel *ScreenLayout::dataLabel(const char *name, const QString &text)
{
    auto *label = named(new WrappedLabel(text, FScreen), name);
    // Plain text keeps host data that holds angle brackets from being read as rich text.
    label->setTextFormat(Qt::PlainText); // host data, never markup
    SetTextSize(label, HandHeld::Pt::Data);
    return placed(label);
}

LastScanLine *ScreenLayout::lastScanLine(const char *name)
{
    return placed(new LastScanLine(FScreen, name));
}

QLineEdit *ScreenLayout::scanEdit(const char *name)
{
    auto *edit = named(new ScanEdit(FScreen), name);
    edit->setStyle(ScanEditStyle::Instance());
    edit->setMinimumHeight(HandHeld::Height::Scan);
    SetTextSize(edit, HandHeld::Pt::Scan);
    return placed(edit);
}

QLineEdit *ScreenLayout::compactScanEdit(const char *name)
{
    return placed(compactScanEdit(FScreen, name));
}

QLineEdit *ScreenLayout::compactScanEdit(QWidget *parent, const char *name)
{
    auto *edit = named(new ScanEdit(parent), name);
    edit->setStyle(ScanEditStyle::Instance());
    edit->setMinimumHeight(HandHeld::Height::CompactScan);
    SetTextSize(edit, HandHeld::Pt::CompactScan);
    return edit;
}

QLineEdit *ScreenLayout::fieldEdit(const char *name)
{
    auto *edit = named(new QLineEdit(FScreen), name);
    edit->setMinimumHeight(HandHeld::Height::Field);
    return placed(edit);
}

QLineEdit *ScreenLayout::touchEdit(const char *name)
{
    return placed(touchEdit(FScreen, name));
}

QLineEdit *ScreenLayout::touchEdit(QWidget *parent, const char *name)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setMinimumHeight(HandHeld::Height::TouchEdit);
    return edit;
}

QPushButton *ScreenLayout::touchButton(const char *name, const QString &text)
{
    auto *button = named(new QPushButton(text, FScreen), name);
    button->setMinimumHeight(HandHeld::Height::TouchButton);
    return placed(button);
}

QPushButton *ScreenLayout::textButton(const char *name, const QString &text)
{
    return placed(textButton(FScreen, name, text));
}

QPushButton *ScreenLayout::textButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = named(new QPushButton(text, parent), name);
    button->setMinimumHeight(HandHeld::Height::Button);
    return button;
}

QPushButton *ScreenLayout::button(const char *name, const QString &text, Qt::FocusPolicy focus)
{
    QPushButton *made = button(FScreen, name, text);
    made->setFocusPolicy(focus);
    return atBottom(made);
}

QPushButton *ScreenLayout::button(QWidget *parent, const char *name, const QString &text)
{
    return stepButton(parent, name, text, HandHeld::Pt::Button);
}

QPushButton *ScreenLayout::compactButton(const char *name, const QString &text)
{
    return atBottom(compactButton(FScreen, name, text));
}

QPushButton *ScreenLayout::compactButton(QWidget *parent, const char *name, const QString &text)
{
    return stepButton(parent, name, text, HandHeld::Pt::CompactButton);
}

QPushButton *ScreenLayout::menuEntry(QWidget *parent, const char *name, const QString &text, int height)
{
    auto *button = named(new QPushButton(text, parent), name);
    button->setFixedHeight(height);
    SetTextSize(button, HandHeld::Pt::Button, true);
    return button;
}

void ScreenLayout::addRow(QWidget *row, int stretch, Qt::Alignment alignment)
{
    FColumn->addWidget(row, stretch, alignment);
    // Once any row is added with a stretch above 0, FRowGrows stays true and finish adds no
    // stretch of its own.
    FRowGrows = FRowGrows || stretch > 0;
}

void ScreenLayout::addRow(QLayout *row, int stretch)
{
    FColumn->addLayout(row, stretch);
    FRowGrows = FRowGrows || stretch > 0;
}

void ScreenLayout::addSpacing(int size)
{
    FColumn->addSpacing(size);
}

void ScreenLayout::addStretch(int stretch)
{
    FColumn->addStretch(stretch);
}

// The labels must already be in the column, since the new row is inserted at the first label's
// index; the label column takes stretch 1, so the counter keeps only its own width.
void ScreenLayout::besideCounter(const QList<QLabel *> &labels, QWidget *counter, Qt::Alignment counterAlignment)
{
    const int at = FColumn->indexOf(labels.constFirst());
    auto *labelColumn = new QVBoxLayout;
    for (QLabel *label : labels) {
        FColumn->removeWidget(label);
        labelColumn->addWidget(label);
    }
    auto *row = new QHBoxLayout;
    row->addLayout(labelColumn, 1);
    row->addWidget(counter, 0, counterAlignment);
    FColumn->insertLayout(at, row);
}

CaptionGrid ScreenLayout::valueRows()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Column 1 stretches, so the captions keep their width and the values take the rest of the
    // row.
    grid->setColumnStretch(1, 1);
    FColumn->addLayout(grid);
    return CaptionGrid(FScreen, grid);
}

CaptionGrid ScreenLayout::fieldRows()
{
    auto *grid = new QGridLayout;
    FColumn->addLayout(grid);
    return CaptionGrid(FScreen, grid);
}

void ScreenLayout::finish()
{
    // A list that grows takes the whole room, not half of it beside an empty stretch.
    if (!FRowGrows)
        FColumn->addStretch(1);
    // The buttons go in after any stretch, so they stand at the bottom of the screen in the order
    // they were made.
    for (QPushButton *button : std::as_const(FButtons))
        FColumn->addWidget(button);
}
