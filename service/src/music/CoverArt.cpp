#include "music/CoverArt.h"

#include "music/Seed.h"

namespace music {

QString coverPath(const QString& seed) {
    return QStringLiteral("/media/covers/") + seed + QStringLiteral(".svg");
}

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

QByteArray coverSvg(const QString& seed) {
    SeededRandom random(QStringLiteral("cover:") + seed);
    const int hue = random.below(360);
    const int hue2 = (hue + random.between(30, 150)) % 360;
    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" "
                       "viewBox=\"0 0 600 600\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" "
                       "x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"hsl(%1,70%,55%)\"/>"
                       "<stop offset=\"1\" stop-color=\"hsl(%2,65%,30%)\"/></linearGradient></defs>"
                       "<rect width=\"600\" height=\"600\" fill=\"url(#g)\"/>")
            .arg(hue)
            .arg(hue2);
    const int circles = random.between(2, 5);
    for (int i = 0; i < circles; ++i) {
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"hsl(%4,80%,80%)\" "
                              "fill-opacity=\"0.%5\"/>")
                   .arg(random.between(60, 540))
                   .arg(random.between(60, 540))
                   .arg(random.between(40, 220))
                   .arg((hue + 180 + random.below(60)) % 360)
                   .arg(random.between(15, 45));
    }
    svg += QStringLiteral("</svg>");
    return svg.toUtf8();
}

} // namespace music
