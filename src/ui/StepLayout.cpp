/*
 * Builds a step frame's column top to bottom in call order. Title, scan edit and data labels are
 * added at once, while buttons are only collected. finish then appends the buttons under a
 * stretch, so a control added after finish lands under the buttons.
 */
#include "StepLayout.h"

#include "HandHeld.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets both size and weight on a copy of the widget's font; bold defaults to false, so a call
// without it also clears bold.
void setPointSize(QWidget *w, int size, bool bold = false)
{
    QFont font = w->font();
    font.setPointSize(size);
    font.setBold(bold);
    w->setFont(font);
}

} // namespace

StepLayout::StepLayout(QWidget *frame) : FFrame(frame), FLayout(new QVBoxLayout(frame))
{
    FLayout->setContentsMargins(8, 8, 8, 8);
    FLayout->setSpacing(8);
}

QLabel *StepLayout::title(const char *name, const QString &text)
{
    auto *label = new QLabel(text, FFrame);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    setPointSize(label, HandHeld::Pt::Title, true);
    FLayout->addWidget(label);
    return label;
}

QLineEdit *StepLayout::scanEdit(const char *name)
{
    auto *edit = new QLineEdit(FFrame);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumHeight(HandHeld::Height::Scan);
    setPointSize(edit, HandHeld::Pt::Scan);
    FLayout->addWidget(edit);
    return edit;
}

QLabel *StepLayout::dataLabel(const char *name)
{
    auto *label = new QLabel(FFrame);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // host data, never markup
    setPointSize(label, HandHeld::Pt::Data);
    FLayout->addWidget(label);
    return label;
}

QPushButton *StepLayout::button(const char *name, const QString &text)
{
    auto *button = new QPushButton(text, FFrame);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(HandHeld::Height::Button);
    button->setFocusPolicy(Qt::NoFocus); // the focus stays in the scan edit
    setPointSize(button, HandHeld::Pt::Button, true);
    // Not added to the layout here; finish places the collected buttons in the order they were
    // made.
    FButtons.append(button);
    return button;
}

void StepLayout::finish()
{
    // The stretch takes all spare height, pushing the buttons to the frame's bottom edge.
    FLayout->addStretch(1);
    for (QPushButton *button : std::as_const(FButtons))
        FLayout->addWidget(button);
}
