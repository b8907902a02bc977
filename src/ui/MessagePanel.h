#pragma once

#include "MessageKind.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

// On the hand-held a message that takes no input is no window over the whole screen but a panel
// over the lower part of the screen it belongs to, never higher than under the scan edit: the
// edit, the step's texts and the flash of each scan stay in sight while the operator scans on.
// Messages that come while one is up wait beneath it: the panel shows the newest, as the
// dialogs stood one over another, with how many are up ("1/3"), and each "Ok" acknowledges the
// one shown. It takes no focus, so the scanner's keys stay in the scan edit. A message goes
// with its owner, and all of them with the screen when it closes.
class MessagePanel final : public QFrame
{
    Q_OBJECT

public:
    // The panel of owner's screen in hand-held mode, made the first time; null out of hand-held
    // mode, where messages are dialogs of their own.
    static MessagePanel *Of(QWidget *owner);

    // Puts text on top; afterOk runs once the operator has pressed "Ok" on it, if its owner is
    // still there. A warning shown during a scan says why the scan was not taken: it is refused.
    void add(QWidget *owner, TMessageKind kind, const QString &text, std::function<void()> afterOk = {});

    // How many messages are up, and the kind of the one shown.
    int count() const { return int(FMessages.size()); }
    TMessageKind shownKind() const;
    QLabel *LabelInfo() const { return FLabelInfo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Message
    {
        QPointer<QWidget> owner;
        TMessageKind kind;
        QString text;
        std::function<void()> afterOk;
    };

    explicit MessagePanel(QWidget *screen);
    QLabel *addPicture(const char *name, TMessageKind kind);
    void ButtonOkClick();
    void dropMessagesOf(QObject *owner);
    void showTop();
    void place();

    std::vector<Message> FMessages; // the oldest first
    QLabel *ImageAvviso;
    QLabel *ImageInfo;
    QLabel *ImageNo;
    QLabel *FLabelInfo;
    QLabel *LabelMessaggi;
    QPushButton *ButtonOk;
};
