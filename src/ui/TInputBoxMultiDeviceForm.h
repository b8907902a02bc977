#pragma once

#include "SmallInputDialog.h"

#include <functional>

// A general input box: a title, a line of text and one edit with a starting text. "Ok" and
// "Annulla" both close it and then call the callback; the caller reads Edit1, which "Annulla"
// has emptied.
class TInputBoxMultiDeviceForm final : public SmallInputDialog
{
    Q_OBJECT

public:
    using TCallback = std::function<void()>;

    TInputBoxMultiDeviceForm(QWidget *owner, const QString &title, const QString &message, const QString &text,
                             TCallback callback = {});

    QLineEdit *Edit1() const { return edit(); }
    QLabel *HeaderLabel() const { return header(); }

protected:
    void ButtonOkClick() override;
    void ButtonAnnullaClick() override;

private:
    void closeAndReport();

    TCallback CallBack;
};
