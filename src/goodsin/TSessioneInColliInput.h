#pragma once

#include "GoodsInMessages.h"

#include <QString>

#include <utility>

// What classic goods in carries from step to step: the flavour's path segment, and the data of
// the document, pallet, product-package and package steps as the host accepted them.
struct TSessioneInColliInput
{
    TSessioneInColliInput() = default;
    explicit TSessioneInColliInput(QString serverPath) : ServerPath(std::move(serverPath)) {}

    // The flavour chooses where every classic request goes.
    template <class Request>
    TEndpoint<Request> Endpoint() const
    {
        return InColliEndpoint<Request>(ServerPath);
    }

    QString ServerPath; // InColliClassP or InColliClassM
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
