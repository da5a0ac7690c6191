#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace zefo {

struct DecodedCover {
    QImage image;
    QString error; // why there is no image
};

// A cover file made into the picture that is drawn as it is, without scaling or masking:
// with both sides of `box` given, the file fills the box and is cropped to it around its
// centre (a wide picture loses its sides); with one side, it is fitted to that side; with
// none, it keeps its own size. JPEG scales while decoding and SVG renders at the size asked
// for, so no full-size picture is made first. A `cornerRadius` (in the picture's pixels,
// at most half the shorter side, which makes a circle of a square) leaves the corners
// transparent, anti-aliased.
DecodedCover decodeCover(const QByteArray& file, QSize box, int cornerRadius = 0);

} // namespace zefo
