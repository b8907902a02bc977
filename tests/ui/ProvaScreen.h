/*
 * Builds a fixed tree of named controls for tests that look controls up by object name. The screen
 * holds buttons, a label and an edit, a TFrame with a title, two buttons and a nested TFrame
 * holding a check box. A separate window parented to the screen has a label that reuses
 * "LabelDue". control() keeps only matches whose window is this screen, so that label never
 * answers for the screen's own.
 */
#pragma once

#include "TFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A small screen shaped like the terminal's: controls of its own, a frame with a nested frame,
// and another screen it opened (a window of its own that reuses a control name).
class ProvaScreen final : public QWidget
{
public:
    ProvaScreen()
    {
        setObjectName(QStringLiteral("ProvaForm"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(button("ButtonUno", "Uno", this));
        layout->addWidget(button("ChiudiSubito", "Chiudi subito", this));
        layout->addWidget(button("ButtonUscVolante", "Uscita volante", this));
        auto *label = new QLabel(QStringLiteral("Due"), this);
        label->setObjectName(QStringLiteral("LabelDue"));
        layout->addWidget(label);
        auto *edit = new QLineEdit(QStringLiteral("non tradotto"), this);
        edit->setObjectName(QStringLiteral("EditTre"));
        layout->addWidget(edit);

        frame = new TFrame(this, "ProvaPalletForm");
        auto *frameLayout = new QVBoxLayout(frame);
        auto *title = new QLabel(QStringLiteral("Titolo"), frame);
        title->setObjectName(QStringLiteral("LabelTitolo"));
        frameLayout->addWidget(title);
        frameLayout->addWidget(button("ButtonInterno", "Interno", frame));
        frameLayout->addWidget(button("ChiudiFrame", "Chiudi frame", frame));
        inner = new TFrame(frame, "InnerForm");
        auto *check = new QCheckBox(QStringLiteral("Quattro"), inner);
        check->setObjectName(QStringLiteral("CheckQuattro"));
        frameLayout->addWidget(inner);
        layout->addWidget(frame);

        // Qt::Window makes other a top-level window while it stays a child of this, so
        // findChildren from the screen still reaches its label.
        other = new QWidget(this, Qt::Window);
        auto *otherLabel = new QLabel(QStringLiteral("Altra"), other);
        otherLabel->setObjectName(QStringLiteral("LabelDue"));
    }

    template <class T = QWidget>
    T *control(const QString &name) const
    {
        // findChildren searches recursively, so it reaches controls inside frame and inner; the
        // first match whose window is this screen is returned, else null.
        for (T *w : findChildren<T *>(name))
            if (w->window() == this)
                return w;
        return nullptr;
    }

    TFrame *frame;
    TFrame *inner;
    QWidget *other;

private:
    static QPushButton *button(const char *name, const char *text, QWidget *parent)
    {
        auto *b = new QPushButton(QString::fromUtf8(text), parent);
        b->setObjectName(QLatin1String(name));
        return b;
    }
};
