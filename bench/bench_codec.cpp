// Throughput of the JSON writer and reader on the largest message the terminal sends: a packing
// confirmation of 200 cartons, eight product lines each. Interleaved in the same run, Qt's
// QJsonDocument parses the very same text and writes it back (toJson, compact), as the yardstick.
// Every figure is in MB of the confirmation's text per second.
//
//     bench_codec [iterations]   (default 200)

#include "Json.h"
#include "PackingMessages.h"

#include <QJsonDocument>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCartoni = 200;
constexpr int kRighePerCartone = 8;

TLabrixECommerceConfermaRequest confirmation()
{
    TLabrixECommerceConfermaRequest req;
    req.FUtenteId = 42;
    req.FDitta = QStringLiteral("D01");
    TPickingDTO &picking = req.FPicking;
    picking.FBarcode = QStringLiteral("PK/2024/000123");
    for (int c = 0; c < kCartoni; ++c) {
        TCartoneDTO &cartone = picking.FCartoni.emplace_back();
        // the models carry an accented letter and a slash, as real ones do: both are escaped
        cartone.FTipo = TTipoCartoneDTO{QStringLiteral("CT%1").arg(c % 4, 2, 10, QLatin1Char('0')),
                                          QStringLiteral("Cartone 60x40/%1 - qualità A").arg(c % 4)};
        for (int r = 0; r < kRighePerCartone; ++r) {
            const int n = c * kRighePerCartone + r;
            TDettaglioCartoneDTO &riga = cartone.FDettagli.emplace_back();
            riga.FProdotto = TProdottoDTO{QStringLiteral("ART-%1").arg(n, 6, 10, QLatin1Char('0')),
                                            QStringLiteral("800%1").arg(1000000000 + n)};
            riga.FQuantita = 1 + n % 5;
        }
    }
    return req;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_codec: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 200;
    if (iterations <= 0)
        fail("iterations must be a positive number");

    const TLabrixECommerceConfermaRequest req = confirmation();
    const QString text = ObjectToJsonString(req);
    const QByteArray bytes = text.toUtf8(); // plain ASCII: one byte a character
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    const auto back = JsonToObject<TLabrixECommerceConfermaRequest>(text);
    if (doc.isNull() || !back || back->FPicking.FCartoni.size() != kCartoni
        || ObjectToJsonString(*back) != text)
        fail("the confirmation does not read back as written");

    qsizetype sink = 0; // keeps the work from being optimised away
    auto writer = [&] { sink += ObjectToJsonString(req).size(); };
    auto reader = [&] { sink += JsonToObject<TLabrixECommerceConfermaRequest>(text)->FPicking.FCartoni.size(); };
    auto qtParse = [&] { sink += QJsonDocument::fromJson(bytes).object().size(); };
    auto qtWrite = [&] { sink += doc.toJson(QJsonDocument::Compact).size(); };

    for (int i = 0; i < 10; ++i) { // warm-up
        writer();
        reader();
        qtParse();
        qtWrite();
    }

    // Interleaved, so that drift of the machine's load weighs on all four alike.
    Clock::duration writerTime{}, readerTime{}, qtParseTime{}, qtWriteTime{};
    auto timed = [](Clock::duration &total, auto &&work) {
        const auto t0 = Clock::now();
        work();
        total += Clock::now() - t0;
    };
    for (int i = 0; i < iterations; ++i) {
        timed(writerTime, writer);
        timed(qtWriteTime, qtWrite);
        timed(readerTime, reader);
        timed(qtParseTime, qtParse);
    }

    const double megabytes = double(bytes.size()) * iterations / (1024.0 * 1024.0);
    auto rate = [&](Clock::duration d) { return megabytes / std::chrono::duration<double>(d).count(); };
    std::printf("message:                        packing confirmation, %d cartons x %d lines, %lld bytes\n",
                kCartoni, kRighePerCartone, static_cast<long long>(bytes.size()));
    std::printf("iterations:                     %d\n", iterations);
    std::printf("ObjectToJsonString:             %7.1f MB/s\n", rate(writerTime));
    std::printf("QJsonDocument::toJson:          %7.1f MB/s\n", rate(qtWriteTime));
    std::printf("JsonToObject:                   %7.1f MB/s\n", rate(readerTime));
    std::printf("QJsonDocument::fromJson:        %7.1f MB/s\n", rate(qtParseTime));
    std::printf("(work done: %lld)\n", static_cast<long long>(sink));
    return 0;
}
