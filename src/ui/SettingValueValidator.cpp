/*
 * Accepts an edit's text only when IsStorableSettingValue passes it whole.
 */
#include "SettingValueValidator.h"

#include "SettingsStore.h"

QValidator::State SettingValueValidator::validate(QString &input, int &) const
{
    return IsStorableSettingValue(input) ? Acceptable : Invalid;
}
