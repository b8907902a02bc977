#pragma once

#include "ProvisioningCode.h"

#include <QList>
#include <QString>

// One setting a provisioning code changes, as the deployer is shown it before confirming.
struct TSettingChange
{
    QString key;
    QString before; // as the terminal holds it now; empty when it has none
    QString after;  // as it will be written
    QString note;   // what after alone does not say (the certificate a file will hold)
};

// What a code's settings change on this terminal, taken from the settings file when made, and
// the applying of them. A certificate carried in the code goes to a file of the terminal's own
// (CarriedCertificatePath), which "CertificatoCA" then names.
class TProvisioningChanges final
{
public:
    explicit TProvisioningChanges(TProvisioningSettings settings);

    // Only the keys whose value differs, in the code's order.
    const QList<TSettingChange> &changes() const { return FChanges; }

    // Writes the certificate file first, then every setting of the code in one replacement of the
    // settings file. Raises ESettingsNotWritten (naming the file) when either cannot be written;
    // the settings file is then as it was.
    void apply() const;

private:
    TProvisioningSettings FSettings;
    QString FCertificate; // the PEM text the code carries, if any
    QList<TSettingChange> FChanges;
};

// Where the terminal keeps a certificate that came in a code: "certificato-ca.pem" in the
// per-user data folder (on Linux ~/.local/share/wmsterm/).
QString CarriedCertificatePath();
