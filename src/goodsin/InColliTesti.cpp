/*
 * Gives a refused scan an empty display when no answer came; otherwise it opens a new
 * TTermInfo3Form holding the text.
 */
#include "InColliTesti.h"

#include "TTermInfo3Form.h"

#include <QLabel>

ShowRefusal PasswordConfirmedRefusal(const TResponse *answer)
{
    if (!answer)
        return {};
    return [](QWidget *owner, const QString &text) {
        auto *dialog = new TTermInfo3Form(owner);
        dialog->LabelInfo()->setText(text);
        dialog->show();
    };
}
