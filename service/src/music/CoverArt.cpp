/*
 * Draws cover pictures as SVG text worked out from a seed, and builds and checks the names they
 * are addressed by. coverSvg hands the seed to one SeededRandom, takes hues, positions and sizes
 * from it in sequence, and has hslHex turn the hues into colours.
 */
#include "music/CoverArt.h"

#include "music/Seed.h"

#include <algorithm>
#include <cmath>

namespace music {

QString coverPath(const QString& seed) {
    return QStringLiteral("/media/covers/") + seed + QStringLiteral(".svg");
}

// The length cap and ASCII-only alphabet keep slashes, dots and quotes out of an accepted seed.
// The empty seed is refused up front because the loop alone would let it pass.
bool isCoverSeed(const QString& seed) {
    if (seed.isEmpty() || seed.size() > 64)
        return false;
    for (const QChar c : seed) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                        c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

namespace {

// "#rrggbb" of a hue (degrees) at a saturation and lightness in per cent. Written out, since
// SVG Tiny readers (Qt's among them) do not know hsl() colours and draw them black.
QString hslHex(int hue, int saturation, int lightness) {
    const double s = saturation / 100.0;
    const double l = lightness / 100.0;
    const double a = s * std::min(l, 1 - l);
    // Offsets 0, 8 and 4 give red, green and blue. Hue 0, saturation 100, lightness 50 makes a =
    // 0.5: k = 0 yields 1.0 for red, k = 8 and k = 4 yield 0, so the result is #ff0000.
    const auto channel = [&](int n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double value = l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
        return int(std::lround(value * 255));
    };
    return QStringLiteral("#%1%2%3")
        .arg(channel(0), 2, 16, QLatin1Char('0'))
        .arg(channel(8), 2, 16, QLatin1Char('0'))
        .arg(channel(4), 2, 16, QLatin1Char('0'));
}

} // namespace

QByteArray coverSvg(const QString& seed) {
    // Each draw moves the generator on, so adding, removing or reordering one changes the covers
    // of existing seeds.
    SeededRandom random(QStringLiteral("cover:") + seed);
    const int hue = random.below(360);
    const int hue2 = (hue + random.between(30, 150)) % 360;
    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" "
                       "viewBox=\"0 0 600 600\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" "
                       "x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"%1\"/>"
                       "<stop offset=\"1\" stop-color=\"%2\"/></linearGradient></defs>"
                       "<rect width=\"600\" height=\"600\" fill=\"url(#g)\"/>")
            .arg(hslHex(hue, 70, 55), hslHex(hue2, 65, 30));
    const int circles = random.between(2, 5);
    for (int i = 0; i < circles; ++i) {
        // The opacity is pasted in after "0.", so its bounds must keep two digits: 15 gives 0.15,
        // but 5 would give 0.5.
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" "
                              "fill-opacity=\"0.%5\"/>")
                   .arg(random.between(60, 540))
                   .arg(random.between(60, 540))
                   .arg(random.between(40, 220))
                   .arg(hslHex((hue + 180 + random.below(60)) % 360, 80, 80))
                   .arg(random.between(15, 45));
    }
    svg += QStringLiteral("</svg>");
    return svg.toUtf8();
}

} // namespace music
