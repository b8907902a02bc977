#pragma once

#include "BlockingMessage.h"

#include <QStringList>

#include <functional>

// Takes the blocking message box's place while it lives: records every text and returns at
// once, as if the operator had pressed OK straight away.
class RecordingMessageBox final : public IMessageBox
{
public:
    RecordingMessageBox() : FPrevious(SetMessageBox(this)) {}
    ~RecordingMessageBox() override { SetMessageBox(FPrevious); }

    void showMessage(QWidget *parent, const QString &text) override
    {
        FTexts.append(text);
        if (whileShown)
            whileShown(parent, text);
    }

    const QStringList &texts() const { return FTexts; }

    // Runs while a message is up, before the operator's OK: what the platform may do meanwhile.
    std::function<void(QWidget *parent, const QString &text)> whileShown;

private:
    IMessageBox *FPrevious;
    QStringList FTexts;
};
