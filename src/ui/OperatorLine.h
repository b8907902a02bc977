#pragma once

#include "ElidedLabel.h"

// Who is working and for which company ("mario · ALFA SRL"), under a header's title: a
// terminal passed from hand to hand shows at a glance whose session it is. Read anew from the
// current session on each login, change of company and logout, so it never shows a session that
// has ended. A line too long is cut in the middle (ElidedLabel). It
// is the operator's data, not a caption: it is neither dumped nor translated.
class OperatorLine final : public ElidedLabel
{
    Q_OBJECT

public:
    explicit OperatorLine(QWidget *parent);

    void refresh();
};
