#include "MessagePanel.h"

#include "DialogParts.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HandHeldWindows.h"
#include "ScanFeedback.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int margin = 8;
// The dialogs' pictures at half their size: the text needs the width more.
constexpr QSize pictureSize(51, 33);
constexpr int buttonWidth = 105;
constexpr int buttonRow = HandHeld::Height::MessageButton + 2 * margin;
// Two lines of text beside the picture, whatever the room.
constexpr int leastHeight = buttonRow + pictureSize.height() + 2 * margin;

} // namespace

MessagePanel *MessagePanel::Of(QWidget *owner)
{
    if (!owner || !HandHeldModeOn())
        return nullptr;
    QWidget *screen = owner->window();
    if (auto *panel = screen->findChild<MessagePanel *>(QString(), Qt::FindDirectChildrenOnly))
        return panel;
    return new MessagePanel(screen);
}

MessagePanel::MessagePanel(QWidget *screen) : QFrame(screen)
{
    setObjectName(QStringLiteral("MessagePanel"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    setFocusPolicy(Qt::NoFocus);
    // White like the dialogs, over whatever of the screen lies beneath.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    ImageAvviso = addPicture("ImageAvviso", TMessageKind::Warning);
    ImageInfo = addPicture("ImageInfo", TMessageKind::Success);
    ImageNo = addPicture("ImageNo", TMessageKind::Error);
    FLabelInfo = AddMessagePanel(this);
    MessageArea(FLabelInfo)->setFocusPolicy(Qt::NoFocus);
    LabelMessaggi = new QLabel(this);
    LabelMessaggi->setObjectName(QStringLiteral("LabelMessaggi"));
    SetTextSize(LabelMessaggi, HandHeld::Pt::Button, true);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setFocusPolicy(Qt::NoFocus);
    SetTextSize(ButtonOk, HandHeld::Pt::Button, true);
    ConnectClick(ButtonOk, this, &MessagePanel::ButtonOkClick);

    screen->installEventFilter(this);
    hide();
}

QLabel *MessagePanel::addPicture(const char *name, TMessageKind kind)
{
    const QPixmap picture = MessagePicture(kind);
    QPixmap half = picture.scaled(picture.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    half.setDevicePixelRatio(picture.devicePixelRatio());
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(half);
    return label;
}

void MessagePanel::add(QWidget *owner, TMessageKind kind, const QString &text, std::function<void()> afterOk)
{
    if (kind == TMessageKind::Warning)
        ReportScanOutcome(ScanOutcome::Refused);
    FMessages.push_back({owner, kind, text, std::move(afterOk)});
    connect(owner, &QObject::destroyed, this, &MessagePanel::dropMessagesOf);
    showTop();
}

TMessageKind MessagePanel::shownKind() const
{
    return FMessages.empty() ? TMessageKind::Warning : FMessages.back().kind;
}

void MessagePanel::ButtonOkClick()
{
    if (FMessages.empty())
        return;
    const Message acknowledged = std::move(FMessages.back());
    FMessages.pop_back();
    showTop();
    // It may close the screen, and the panel with it.
    if (acknowledged.afterOk && acknowledged.owner)
        acknowledged.afterOk();
}

void MessagePanel::dropMessagesOf(QObject *owner)
{
    // A widget is told before its pointers are cleared.
    std::erase_if(FMessages, [owner](const Message &message) { return !message.owner || message.owner == owner; });
    showTop();
}

void MessagePanel::showTop()
{
    if (FMessages.empty()) {
        hide();
        return;
    }
    const Message &top = FMessages.back();
    FLabelInfo->setText(top.text);
    ImageAvviso->setVisible(top.kind == TMessageKind::Warning);
    ImageInfo->setVisible(top.kind == TMessageKind::Success);
    ImageNo->setVisible(top.kind == TMessageKind::Error);
    LabelMessaggi->setText(QStringLiteral("1/%1").arg(count()));
    place();
    MessageArea(FLabelInfo)->verticalScrollBar()->setValue(0);
    raise();
    show();
}

void MessagePanel::place()
{
    const QWidget *screen = parentWidget();
    const int frame = frameWidth();
    const int textLeft = frame + margin + pictureSize.width();
    const int textWidth = screen->width() - textLeft - frame;
    const int wanted = 2 * frame + std::max(FLabelInfo->heightForWidth(textWidth), pictureSize.height() + 2 * margin) +
                       buttonRow;
    // Half the screen at most, and never over the edit the scans go into; a longer text scrolls.
    int room = screen->height() / 2;
    if (const QWidget *edit = screen->focusWidget(); edit && edit->isVisible() && !isAncestorOf(edit))
        room = std::min(room, screen->height() - edit->mapTo(screen, QPoint(0, edit->height() + margin)).y());
    const int height = std::clamp(wanted, leastHeight, std::max(leastHeight, room));
    setGeometry(0, screen->height() - height, screen->width(), height);

    for (QLabel *picture : {ImageAvviso, ImageInfo, ImageNo})
        picture->setGeometry(QRect(QPoint(frame + margin / 2, frame + margin), pictureSize));
    MessageArea(FLabelInfo)->setGeometry(textLeft, frame, textWidth, height - 2 * frame - buttonRow);
    const int buttonTop = height - frame - buttonRow + margin;
    ButtonOk->setGeometry(width() - frame - margin - buttonWidth, buttonTop, buttonWidth,
                          HandHeld::Height::MessageButton);
    LabelMessaggi->setGeometry(frame + margin, buttonTop, ButtonOk->x() - 2 * margin - frame,
                               HandHeld::Height::MessageButton);
}

bool MessagePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) && !FMessages.empty()) {
            // Once the screen has laid out its controls anew (after this filter): the scan edit
            // may have moved.
            QMetaObject::invokeMethod(this, &MessagePanel::place, Qt::QueuedConnection);
        } else if (event->type() == QEvent::ChildPolished && isVisible()) {
            // A control the screen makes while a message is up (packing's next frame) goes under
            // it; one the screen raises afterwards on purpose (the busy overlay) still goes over.
            auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
            if (child && child != this && !child->isWindow())
                child->stackUnder(this);
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            // The screen closed: its messages go unanswered, as dialogs closing with it did.
            FMessages.clear();
            hide();
        }
    }
    return QFrame::eventFilter(watched, event);
}
