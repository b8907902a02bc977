#pragma once

#include "Json.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <type_traits>

// An answer read as a screen reads it: the object (none for an empty, blank or `null` answer),
// or the text of the conversion error it raised.
template <JsonMessage T>
struct AnswerRead
{
    std::unique_ptr<T> object;
    QString error;
};

// From the answer's text, or from its UTF-8 bytes as a scan reads it.
template <JsonMessage T, class Text>
AnswerRead<T> ReadAnswer(const Text &text)
{
    AnswerRead<T> read;
    try {
        if constexpr (std::is_same_v<Text, QByteArray>)
            read.object = Utf8JsonToObject<T>(text);
        else
            read.object = JsonToObject<T>(text);
    } catch (const EConversionError &e) {
        read.error = e.text();
    }
    return read;
}
