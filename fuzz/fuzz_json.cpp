// libFuzzer target for the JSON reader and writer. Every input is an answer text as the channel
// hands it over (the body decoded as UTF-8), read as each kind of answer class. Reading must end
// in an object, in no object or in EConversionError: never a crash, a hang, a sanitizer report
// or any other exception. Whatever object it gives, written by ObjectToJsonString, is plain
// ASCII and reads back field for field the same.
//
//     scripts/run-fuzz.sh      builds it (clang, -DWMS_FUZZ=ON) and runs it on fuzz/corpus

#include "FuzzMessages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &json)
{
    std::fprintf(stderr, "%s\nwritten: %s\n", what, json.toUtf8().constData());
    std::abort();
}

template <JsonMessage T>
void readAndRoundTrip(const QString &answer)
{
    std::unique_ptr<T> read;
    try {
        read = JsonToObject<T>(answer);
    } catch (const EConversionError &) {
        return;
    }
    if (!read)
        return;

    const QString json = ObjectToJsonString(*read);
    for (const QChar c : json)
        if (c.unicode() < 32 || c.unicode() > 127)
            fail("the writer left a character outside 32..127 unescaped", json);
    std::unique_ptr<T> back;
    try {
        back = JsonToObject<T>(json);
    } catch (const EConversionError &e) {
        fail(qPrintable(QStringLiteral("the writer's own text does not read back: ") + e.text()), json);
    }
    if (!back || !SameMessage(*read, *back))
        fail("the object read back differs from the one written", json);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    readAndRoundTrip<TResponse>(answer);
    readAndRoundTrip<TFuzzFlatResponse>(answer);
    readAndRoundTrip<TFuzzNestedResponse>(answer);
    readAndRoundTrip<TFuzzPlainNestedResponse>(answer);
    readAndRoundTrip<TFuzzTextsResponse>(answer);
    readAndRoundTrip<TFuzzRecordsResponse>(answer);
    readAndRoundTrip<TFuzzNumbersResponse>(answer);
    return 0;
}
