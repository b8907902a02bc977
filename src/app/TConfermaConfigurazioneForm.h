#pragma once

#include "ProvisioningChanges.h"

#include <QWidget>

#include <functional>

class QPlainTextEdit;

// What a provisioning code would change, key by key (before -> after), for the deployer to
// apply or leave: nothing is written until "Applica". "Annulla" and the back key close it.
class TConfermaConfigurazioneForm final : public QWidget
{
    Q_OBJECT

public:
    TConfermaConfigurazioneForm(QWidget *owner, const QList<TSettingChange> &changes, std::function<void()> onApplica);

    // The changes as the screen lists them.
    static QString ChangesText(const QList<TSettingChange> &changes);

private:
    void ButtonApplicaClick();

    std::function<void()> FOnApplica;
};
