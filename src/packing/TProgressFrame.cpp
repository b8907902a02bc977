/*
 * Builds the busy overlay: a translucent dark fill over the parent, a white shadowed box holding a
 * progress bar, and a white waiting caption kept centred by stretches above and below. setActive
 * switches the bar between still and running. Every mouse and key handler accepts its event so Qt
 * does not pass it on to the parent.
 */
#include "TProgressFrame.h"

#include "HandHeld.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

TProgressFrame::TProgressFrame(QWidget *parent) : QWidget(parent), AniIndicator(nullptr)
{
    setObjectName(QStringLiteral("ProgressFrame"));
    // Strong focus lets the overlay hold the keyboard, so key events reach the handlers below.
    setFocusPolicy(Qt::StrongFocus);
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("RectangleAniIndicator"));
    box->setFixedSize(HandHeld::BusyBox);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Qt::white);
    box->setPalette(pal);
    auto *shadow = new QGraphicsDropShadowEffect(box);
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(6);
    shadow->setColor(QColor(0, 0, 0, 153));
    box->setGraphicsEffect(shadow);
    AniIndicator = new QProgressBar(box);
    AniIndicator->setObjectName(QStringLiteral("AniIndicator"));
    AniIndicator->setTextVisible(false);
    // A range of 0 to 1 gives a still bar; setActive(true) turns it into a running one.
    AniIndicator->setRange(0, 1);
    // Placed by hand in the box's own coordinates: 5 px in, 20 px down, 40 by 10.
    AniIndicator->setGeometry(5, 20, 40, 10);
    auto *label = new QLabel(QStringLiteral("Attendere la risposta del server"), this);
    label->setObjectName(QStringLiteral("LabelAttendere"));
    label->setAlignment(Qt::AlignCenter);
    QPalette labelPal = label->palette();
    labelPal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(labelPal);
    SetTextSize(label, HandHeld::Pt::Text, true);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(box, 0, Qt::AlignCenter);
    layout->addWidget(label);
    layout->addStretch(1);
}

void TProgressFrame::setActive(bool active)
{
    FActive = active;
    // A range of nothing makes the bar run on its own.
    AniIndicator->setRange(0, active ? 0 : 1);
}

void TProgressFrame::paintEvent(QPaintEvent *)
{
    // An alpha of 77 out of 255, about 30%, darkens the frame underneath without hiding it.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 77));
}

void TProgressFrame::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TProgressFrame::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void TProgressFrame::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void TProgressFrame::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}
