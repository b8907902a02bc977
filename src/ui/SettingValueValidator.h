#pragma once

#include <QValidator>

// Keeps control characters (line breaks, NUL, tab, ...) out of an edit whose text goes into
// the settings file: an edit or paste that would bring one in is refused whole and the box
// keeps what it held.
class SettingValueValidator final : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
