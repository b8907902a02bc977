/*
 * Builds the refusal display for classic goods-in scans: none without an answer, else a fresh
 * TTermInfo3Form showing the text.
 */
#include "GoodsInTexts.h"

#include "TTermInfo3Form.h"

#include <QLabel>

namespace GoodsInTexts {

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

} // namespace GoodsInTexts
