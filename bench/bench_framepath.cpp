// The camera scanner's frame path against zxing-cpp's bare decode, on a 1280x720 frame with a
// linear barcode in its focus band and on one without any code. The terminal's path is what a
// camera frame goes through (DecodeFocus): the square and focus cuts, copied for the decode
// task, and the decode with its grey conversion. The reference, interleaved in the same run, is
// ZXing::ReadBarcode on a view of the very same focus pixels, with nothing copied. Each call is
// timed on its own; the figures are the median and the 99th percentile in milliseconds and the
// terminal's figures divided by the reference's.
//
//     bench_framepath [iterations]   (default 300 per frame and side)

#include "BarcodeImage.h"
#include "FrameDecode.h"

#include <ZXing/ReadBarcode.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures
{
    double median;
    double p99;
};

Figures figures(std::vector<Clock::duration> &samples)
{
    std::sort(samples.begin(), samples.end());
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    return {ms(samples[samples.size() / 2]), ms(samples[std::min(samples.size() - 1, samples.size() * 99 / 100)])};
}

bool bareDecode(const QImage &frame)
{
    const QRect focus = FrameFocusRect(frame.size(), TFocusLayout::Barcode);
    const ZXing::ImageView view(frame.constBits(), frame.width(), frame.height(),
                                Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::XRGB,
                                static_cast<int>(frame.bytesPerLine()));
    return ZXing::ReadBarcode(view.cropped(focus.x(), focus.y(), focus.width(), focus.height())).isValid();
}

bool terminalPath(const QImage &frame)
{
    return DecodeFocus(frame, TFocusLayout::Barcode).has_value();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 300;
    if (iterations < 1) {
        std::fprintf(stderr, "bench_framepath: iterations must be positive\n");
        return 1;
    }
    QImage blank(1280, 720, QImage::Format_RGB32);
    blank.fill(Qt::lightGray);
    const struct
    {
        const char *name;
        QImage frame;
        bool hasCode;
    } cases[] = {{"with a code", MakeBarcodeFrame(QStringLiteral("ABC1234567"), false), true},
                 {"without a code", blank, false}};

    std::printf("frame 1280x720, linear focus band, %d calls per side\n", iterations);
    std::printf("%-16s %12s %12s %12s %12s %8s %8s\n", "frame", "bare med ms", "bare p99 ms", "term med ms",
                "term p99 ms", "med x", "p99 x");
    for (const auto &c : cases) {
        if (bareDecode(c.frame) != c.hasCode || terminalPath(c.frame) != c.hasCode) {
            std::fprintf(stderr, "bench_framepath: the frame %s did not decode as expected\n", c.name);
            return 1;
        }
        std::vector<Clock::duration> bare, terminal;
        bare.reserve(iterations);
        terminal.reserve(iterations);
        for (int i = 0; i < iterations; ++i) {
            // The two sides take turns going first.
            for (int side = 0; side < 2; ++side) {
                const bool doBare = (i + side) % 2 == 0;
                const auto start = Clock::now();
                const bool read = doBare ? bareDecode(c.frame) : terminalPath(c.frame);
                const auto took = Clock::now() - start;
                if (read != c.hasCode)
                    return 1;
                (doBare ? bare : terminal).push_back(took);
            }
        }
        const Figures b = figures(bare);
        const Figures t = figures(terminal);
        std::printf("%-16s %12.3f %12.3f %12.3f %12.3f %8.3f %8.3f\n", c.name, b.median, b.p99, t.median, t.p99,
                    t.median / b.median, t.p99 / b.p99);
    }
    return 0;
}
