#pragma once

#include "Json.h"

#include <QString>

#include <memory>

// An answer read as a screen reads it: the object (none for an empty, blank or `null` answer),
// or the text of the conversion error it raised.
template <JsonMessage T>
struct AnswerRead
{
    std::unique_ptr<T> object;
    QString error;
};

template <JsonMessage T>
AnswerRead<T> ReadAnswer(const QString &text)
{
    AnswerRead<T> read;
    try {
        read.object = JsonToObject<T>(text);
    } catch (const EConversionError &e) {
        read.error = e.text();
    }
    return read;
}
