#pragma once

#include <QString>

#include <utility>

// What classic goods in carries from step to step: the flavour's path segment, and the data of
// the document, pallet, product-package and package steps as the host accepted them.
struct TSessioneInColliInput
{
    TSessioneInColliInput() = default;
    explicit TSessioneInColliInput(QString serverPath) : ServerPath(std::move(serverPath)) {}

    // Every classic endpoint is "InColli/" + ServerPath + the step's suffix.
    QString Endpoint(const char *suffix) const
    {
        return QStringLiteral("InColli/") + ServerPath + QLatin1StringView(suffix);
    }

    QString ServerPath; // "ClassP" or "ClassM"
    QString SegnaDoc;
    QString SegnaPallet;
    QString Pallet;
    QString CodiceDepositante;
    qint32 ColliScansionati = 0;
    qint32 ColliAttesi = 0;
    QString Posizione;
    QString DataDdt;
    QString NDdt;
    QString ProdottoCollo;
    QString RifDocSol;
};
