/*
 * Turns the bytes of a cover file into a finished picture. The target size is set on the reader
 * before it reads, so scaling and cropping happen during the read, and the corners are cut from
 * the result. A failed read gives a null image with an error text.
 */
#include "CoverDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace zefo {

namespace {

// Asks the reader for the box: filled and cropped when both sides are given, else fitted.
void shapeToBox(QImageReader& reader, QSize box) {
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty())
        return;
    if (box.width() > 0 && box.height() > 0) {
        // An 800×400 file for a 100×100 box is scaled to 200×100, and the clip, measured in scaled
        // pixels, starts at x = 50.
        const QSize filled = natural.scaled(box, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(filled);
        reader.setScaledClipRect(QRect((filled.width() - box.width()) / 2,
                                       (filled.height() - box.height()) / 2, box.width(),
                                       box.height()));
    } else if (box.width() > 0 || box.height() > 0) {
        // The side left open is bounded by the file's own size, so the picture is not enlarged:
        // 800×400 with width 200 becomes 200×100.
        const QSize bound(box.width() > 0 ? box.width() : natural.width(),
                          box.height() > 0 ? box.height() : natural.height());
        reader.setScaledSize(natural.scaled(bound, Qt::KeepAspectRatio));
    }
}

QImage withRoundedCorners(const QImage& picture, int radius) {
    const qreal r = std::min<qreal>(radius, std::min(picture.width(), picture.height()) / 2.0);
    QImage rounded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Filling a shape with the picture as brush, rather than clipping to it, lets antialiasing
    // smooth the rounded edge.
    painter.setBrush(QBrush(picture));
    painter.drawRoundedRect(QRectF(rounded.rect()), r, r);
    return rounded;
}

} // namespace

DecodedCover decodeCover(const QByteArray& file, QSize box, int cornerRadius) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    shapeToBox(reader, box);
    reader.setQuality(100); // smooth scaling inside the decoders
    DecodedCover decoded{reader.read(), {}};
    if (decoded.image.isNull())
        decoded.error = QStringLiteral("not an image: ") + reader.errorString();
    else if (cornerRadius > 0)
        decoded.image = withRoundedCorners(decoded.image, cornerRadius);
    return decoded;
}

} // namespace zefo
