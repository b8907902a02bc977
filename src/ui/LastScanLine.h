#pragma once

#include "WrappedLabel.h"

#include <QFont>
#include <QString>
#include <QStringList>

// The line that says what the last scan taken on a screen did ("Pallet P0001 posizionato in
// SCAFA0105X10"), for the operator who looked away during its flash. A screen lays it out above
// its scan edit, where the message panel never reaches (ScreenLayout::lastScanLine); it wraps
// and is empty until the screen's first scan is taken. A refused or failed scan leaves it as it
// was: it tells the last scan that the host answered without a refusal. Only the host's data
// fill it, never a guess of the terminal's.
//
// It takes two lines at most, so that the step under it keeps its room on the hand-held: a
// longer text ends its second line in an ellipsis and shows whole as the tooltip. It takes the
// screen's width and never asks for more: its text changes at every scan, and QLabel would
// weigh each new text at several widths to propose one, each a layout of the whole text.
class LastScanLine final : public WrappedLabel
{
    Q_OBJECT

public:
    explicit LastScanLine(QWidget *parent, const char *objectName = "LabelUltimaLettura");

    // Shows text at once: the next scan's host call blocks the screen.
    void Show(const QString &text);
    // The whole text, of which the line shows what fits.
    const QString &lastScan() const { return FText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QString FText;
    // What fit() last broke into lines.
    QString FFittedText;
    int FFittedWidth = -1;
    QFont FFittedFont;
};

// A text of the line: the message of the workflow's situation in the host's table, its %s filled
// from args in order, or, where the table has none, the built-in Italian text filled the same
// way. The line's texts are numbered from 50 in every situation, clear of the screens' other
// messages.
QString LastScanText(int situation, int message, const QString &italian, const QStringList &args);
