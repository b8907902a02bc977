#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text of a provisioning code: the settings a deployer gives a terminal in one scan, read by
// the keyboard-wedge scanner or the camera from a QR code.
//
//     WMSTERM-CFG1:Url=https://wms.azienda.local:8443&TerminaleNoCR=1*5A0C
//
// After the prefix and its version, key=value pairs joined by "&"; keys and values are UTF-8,
// percent-escaped but for letters, digits and "-._/:+=" (so "&", "*", "%" and line breaks never
// appear as themselves); then "*" and the CRC-16 (qChecksum, ISO 3309) of everything before it,
// four upper-case hex digits. Why this form: a wedge scanner types the code as keys, so it is one
// line of printable ASCII with no quotes or braces (which a terminal's keyboard layout may not
// type as printed), addresses and base64 stay readable and compact (a certificate grows by its
// line breaks only), and the check at the end tells a code read whole from one cut short.
inline constexpr char ProvisioningPrefix[] = "WMSTERM-CFG";
inline constexpr int ProvisioningVersion = 1;

struct TProvisioningSetting
{
    QString key;
    QString value;

    bool operator==(const TProvisioningSetting &) const = default;
};
using TProvisioningSettings = QList<TProvisioningSetting>;

// The keys of "dati.ini" a code may carry, in the order the tool writes them. Never the login's
// user or password: a code is printed and left lying about.
const QStringList &ProvisioningKeys();

// The code a wedge scanner typed into an edit, after whatever the edit held: the text from the
// prefix's family ("WMSTERM-", whatever follows) on. Empty when there is none.
QString ProvisioningCodeIn(const QString &typed);

// Empty when value is one the terminal takes for key; otherwise why not, for the operator.
// "CertificatoCA" takes a file path, empty, or the PEM text of one or more certificates.
QString ProvisioningValueProblem(const QString &key, const QString &value);
// Whether a "CertificatoCA" value is the certificate itself rather than a path.
bool IsCertificateText(const QString &value);

// The settings of code, in its order. Raises ETerminalError with the reason, naming the key
// where one is at fault, for a code that is not one, of another version, cut short or damaged,
// with a key it may not carry or a value the terminal would refuse: a code is taken whole or not
// at all.
TProvisioningSettings ReadProvisioningCode(const QString &code);
// The code carrying settings. Raises ETerminalError as ReadProvisioningCode would refuse it.
QString BuildProvisioningCode(const TProvisioningSettings &settings);

// The subjects of the certificates in PEM text, in their order ("CN=Azienda CA"); empty when it
// holds none that reads. Raises ETerminalError when OpenSSL cannot be loaded.
QStringList PemCertificateSubjects(const QString &pem);
