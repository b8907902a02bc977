#include "DialogParts.h"

#include "DisplayLines.h"
#include "HandHeld.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QtMath>

#include <functional>

namespace {

constexpr QSize pictureSize(102, 65);
// Drawn at twice the size, for sharp pictures on the hand-held's dense screens.
constexpr qreal density = 2;

QPixmap drawPicture(const std::function<void(QPainter &)> &draw)
{
    QPixmap picture(pictureSize * density);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(density, density);
    draw(p);
    p.end();
    picture.setDevicePixelRatio(density);
    return picture;
}

// A round sign in the middle of the picture with a mark of white strokes on it.
QPixmap roundSign(const QColor &colour, const std::function<void(QPainter &)> &mark)
{
    return drawPicture([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(51, 32.5), 29, 29);
        p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        mark(p);
    });
}

// The message text, wrapped at word boundaries and, where a word (a long code) is wider than
// the panel, inside the word: the 190-wide panel cannot show an SSCC code on one line, and a
// plain label would cut it off.
class MessageLabel final : public QLabel
{
public:
    explicit MessageLabel(QWidget *parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

    QSize minimumSizeHint() const override
    {
        return QSize(fontMetrics().averageCharWidth() * 4, fontMetrics().height()) + frameSize();
    }
    QSize sizeHint() const override
    {
        const int width = 190;
        return {width, heightForWidth(width)};
    }
    int heightForWidth(int width) const override
    {
        QTextLayout layout;
        return qCeil(layOut(layout, width - frameSize().width())) + frameSize().height();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRect area = textArea();
        QTextLayout layout;
        const qreal height = layOut(layout, area.width());
        const qreal top = (alignment() & Qt::AlignVCenter) ? qMax(0.0, (area.height() - height) / 2) : 0;
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        layout.draw(&p, QPointF(area.left(), area.top() + top));
    }

private:
    // What surrounds the text: the contents margins and the label's margin on each side.
    QSize frameSize() const
    {
        const QMargins m = contentsMargins();
        return {m.left() + m.right() + 2 * margin(), m.top() + m.bottom() + 2 * margin()};
    }
    QRect textArea() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

    qreal layOut(QTextLayout &layout, int width) const
    {
        layout.setText(DisplayLines(text()).replace(u'\n', QChar::LineSeparator));
        layout.setFont(font());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1, width));
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }
};

QLabel *addMessageArea(QWidget *parent, const QRect &place);

} // namespace

QPixmap WarningPicture()
{
    return drawPicture([](QPainter &p) {
        QPainterPath triangle;
        triangle.moveTo(51, 4);
        triangle.lineTo(84, 61);
        triangle.lineTo(18, 61);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xff, 0xc1, 0x07));
        p.drawPath(triangle);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(51, 23), QPointF(51, 42));
        p.drawPoint(QPointF(51, 52));
    });
}

QPixmap QuestionPicture()
{
    // A question mark rather than a tick: the picture stands beside a question, before the answer.
    return roundSign(QColor(0x2e, 0x7d, 0x32), [](QPainter &p) {
        QPainterPath hook;
        hook.moveTo(42, 24);
        hook.cubicTo(42, 12, 61, 12, 61, 23);
        hook.cubicTo(61, 31, 51, 31, 51, 39);
        p.drawPath(hook);
        p.drawPoint(QPointF(51, 49));
    });
}

QPixmap RefusalPicture()
{
    return roundSign(QColor(0xc6, 0x28, 0x28), [](QPainter &p) {
        p.drawLine(QPointF(40, 21.5), QPointF(62, 43.5));
        p.drawLine(QPointF(62, 21.5), QPointF(40, 43.5));
    });
}

QPixmap InformationPicture()
{
    return roundSign(QColor(0x15, 0x65, 0xc0), [](QPainter &p) {
        p.drawPoint(QPointF(51, 19));
        p.drawLine(QPointF(51, 30), QPointF(51, 46));
    });
}

QPixmap MessagePicture(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Success:
        return InformationPicture();
    case TMessageKind::Error:
        return RefusalPicture();
    case TMessageKind::Warning:
        break;
    }
    return WarningPicture();
}

QLabel *AddDialogPicture(QWidget *dialog, const char *name, const QPixmap &picture)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(QRect(QPoint(8, 8), pictureSize));
    label->setPixmap(picture);
    label->setAutoFillBackground(true);
    return label;
}

QLabel *AddMessagePanel(QWidget *dialog, int height)
{
    constexpr int panelWidth = 190;
    return addMessageArea(dialog, QRect(dialog->width() - panelWidth, 0, panelWidth, height));
}

QLabel *AddMessagePanel(QWidget *parent)
{
    return addMessageArea(parent, {});
}

QScrollArea *MessageArea(const QLabel *label)
{
    // The label stands in the area's viewport.
    return qobject_cast<QScrollArea *>(label->parentWidget()->parentWidget());
}

namespace {

QLabel *addMessageArea(QWidget *parent, const QRect &place)
{
    auto *panel = new QScrollArea(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Placed before the label goes in, which then takes the width it will have.
    if (place.isValid())
        panel->setGeometry(place);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setWidgetResizable(true);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Host messages are shown as they come: a "<" in one must not turn it into markup.
    auto *label = new MessageLabel(panel);
    label->setObjectName(QStringLiteral("LabelInfo"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMargin(8);
    SetTextSize(label, HandHeld::Pt::Text);
    panel->setWidget(label);
    return label;
}

} // namespace
