#pragma once

#include "SmallInputDialog.h"

#include <QtGlobal>

#include <functional>

// The floor of a storage position, asked when a scanned position code lacks it: one or two
// characters, one completed with "0". "Ok" with a valid floor closes the dialog and then
// reports 6; "Annulla" empties the floor, closes and reports 2. The caller reads the floor
// from EditPiano in its callback.
class TTermInfo7Form final : public SmallInputDialog
{
    Q_OBJECT

public:
    using TCallback = std::function<void(qint32 result)>;

    explicit TTermInfo7Form(QWidget *owner, TCallback callback = {});

    QLineEdit *EditPiano() const { return edit(); }

protected:
    void ButtonOkClick() override;
    void ButtonAnnullaClick() override;

private:
    void closeAndReport(qint32 result);

    TCallback CallBack;
};
