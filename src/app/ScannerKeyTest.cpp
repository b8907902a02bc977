#include "ScannerKeyTest.h"

#include "Guard.h"
#include "HandHeld.h"
#include "SettingsStore.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The names of the ASCII control characters a scanner may put before or after a code.
constexpr const char *controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "Tab", "LF",
                                          "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                          "SYN", "ETB", "CAN", "EM",  "SUB", "Esc", "FS",  "GS",  "RS",  "US"};

QString shownKey(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return u'[' + QKeySequence(event->key()).toString(QKeySequence::NativeText) + u']';
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() < 32)
            shown += u'[' + QLatin1String(controlNames[c.unicode()]) + u']';
        else if (c.unicode() == 127)
            shown += QStringLiteral("[DEL]");
        else
            shown += c;
    }
    return shown;
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->text() == u"\r" ||
           event->text() == u"\n";
}

QLabel *line(QWidget *parent, QVBoxLayout *layout, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // what the scanner typed, never markup
    layout->addWidget(label);
    return label;
}

} // namespace

ScannerKeyTest::ScannerKeyTest(QWidget *parent)
    : QFrame(parent), FPause(new QTimer(this))
{
    setObjectName(QStringLiteral("ScannerTest"));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    line(this, layout, "LabelScannerIstruzioni", QStringLiteral("Premere il grilletto del lettore su un codice"));
    // Read only and out of the focus's way: every key reaches the test itself.
    EditScannerTasti = new QLineEdit(this);
    EditScannerTasti->setObjectName(QStringLiteral("EditScannerTasti"));
    EditScannerTasti->setReadOnly(true);
    EditScannerTasti->setFocusPolicy(Qt::NoFocus);
    EditScannerTasti->setMinimumHeight(HandHeld::Height::Scan);
    SetTextSize(EditScannerTasti, HandHeld::Pt::Scan);
    layout->addWidget(EditScannerTasti);
    LabelTempi = line(this, layout, "LabelScannerTempi");
    LabelConsiglio = line(this, layout, "LabelScannerConsiglio");
    FPause->setSingleShot(true);
    FPause->setInterval(PauseMs);
    connect(FPause, &QTimer::timeout, this, GuardedSlot([this] { codeEnded(); }));
    FClock.start();
}

void ScannerKeyTest::keyPressEvent(QKeyEvent *event)
{
    // The hand-held's back key is the screen's; no scanner sends it.
    if (event->key() == Qt::Key_Escape) {
        QFrame::keyPressEvent(event);
        return;
    }
    // The keys the scanner holds down to type a capital letter say nothing of their own.
    if (event->text().isEmpty() && event->key() >= Qt::Key_Shift && event->key() <= Qt::Key_ScrollLock)
        return;
    if (FEnded) {
        FKeys.clear();
        FEnded = false;
        // The diagnostics scroll: whoever presses the trigger must see what the scanner sent.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(this, 0, 0);
                break;
            }
    }
    // When the window system took the key, where it says (X11 does): the event loop may take
    // several of a fast scanner's keys at once.
    const qint64 at = event->timestamp() ? qint64(event->timestamp()) : FClock.elapsed();
    FKeys.append({shownKey(event), at, isEnter(event)});
    QString shown;
    for (const Key &key : std::as_const(FKeys))
        shown += key.shown;
    EditScannerTasti->setText(shown);
    LabelConsiglio->clear();
    if (FKeys.constLast().enter) {
        FPause->stop();
        codeEnded();
    } else {
        FPause->start();
    }
}

void ScannerKeyTest::codeEnded()
{
    FEnded = true;
    qint64 longest = 0;
    for (qsizetype n = 1; n < FKeys.size(); ++n)
        longest = std::max(longest, FKeys[n].atMs - FKeys[n - 1].atMs);
    const qint64 all = FKeys.size() > 1 ? FKeys.constLast().atMs - FKeys.constFirst().atMs : 0;
    LabelTempi->setText(QStringLiteral("%1 tasti in %2 ms, al più %3 ms tra un carattere e l'altro")
                            .arg(FKeys.size())
                            .arg(all)
                            .arg(longest));
    LabelConsiglio->setText(advice(!FKeys.isEmpty() && FKeys.constLast().enter));
}

QString ScannerKeyTest::advice(bool endsWithEnter) const
{
    const QString stored = ReadSetting(QStringLiteral("TerminaleNoCR")) == u"1" ? QStringLiteral("1")
                                                                                 : QStringLiteral("0");
    return endsWithEnter
               ? QStringLiteral("Il lettore manda l'invio alla fine del codice: TerminaleNoCR non serve "
                                "(va lasciato a 0; impostato: %1)")
                     .arg(stored)
               : QStringLiteral("Il lettore non manda l'invio alla fine del codice: serve TerminaleNoCR "
                                "(va messo a 1; impostato: %1)")
                     .arg(stored);
}
