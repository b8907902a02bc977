#pragma once

#include <QLabel>

// Who is working and for which company ("mario · ALFA SRL"), under a header's title: a
// terminal passed from hand to hand shows at a glance whose session it is. Read from the current
// session each time its window is shown or activated (a login, a change of company), so it
// never shows a session that has ended. A name too long for the line is cut with "…" and shown
// whole as the tooltip. It is the operator's data, not a caption: it is neither dumped nor
// translated.
class OperatorLine final : public QLabel
{
    Q_OBJECT

public:
    explicit OperatorLine(QWidget *parent);

    // The whole text, as the session gives it; empty while nobody is logged in.
    QString fullText() const { return FFullText; }
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFitting();

    QString FFullText;
};
