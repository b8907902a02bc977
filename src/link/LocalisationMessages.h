#pragma once

#include "Messages.h"

#include <QList>
#include <QString>

// One translated text: the key is a control's name (with its frame's name and "." before it
// for a control of a frame) or "#MSG" and a message number.
struct TLingueComponentInfo
{
    QString FComponentName;
    qint32 FCodiceLingua = 0;
    QString FTesto;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("ComponentName", &TLingueComponentInfo::FComponentName),
                          JsonField("CodiceLingua", &TLingueComponentInfo::FCodiceLingua),
                          JsonField("Testo", &TLingueComponentInfo::FTesto));
    }
};

// The translation table of one situation. It carries no Status: the host sends it as it is.
struct TLingueComponentResponse
{
    QList<TLingueComponentInfo> FLingue;
    qint32 FLingua1 = 0;
    qint32 FLingua2 = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Lingue", &TLingueComponentResponse::FLingue),
                          JsonField("Lingua1", &TLingueComponentResponse::FLingua1),
                          JsonField("Lingua2", &TLingueComponentResponse::FLingua2));
    }
};

struct TLingueRequest : TRequest
{
    qint32 FProgetto = 0;
    qint32 FSituazione = 0;

    static inline const TEndpoint<TLingueRequest> endpoint{"user/lingue"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Progetto", &TLingueRequest::FProgetto),
                                         JsonField("Situazione", &TLingueRequest::FSituazione)),
                              TRequest::jsonFields());
    }
};

// Asks the host which controls of a sub-menu the operator sees.
struct TPulsantiRequest : TRequest
{
    qint32 FPulsante = 0;

    static inline const TEndpoint<TPulsantiRequest> endpoint{"user/pulsanti"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Pulsante", &TPulsantiRequest::FPulsante)),
                              TRequest::jsonFields());
    }
};

struct TPulsantiResponse : TResponse
{
    QString FRegole;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Regole", &TPulsantiResponse::FRegole)),
                              TResponse::jsonFields());
    }
};
