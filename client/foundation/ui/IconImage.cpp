/*
 * Turns an icon name, a colour and a stroke width into SVG text and draws that text over the whole
 * item. The setters only store a changed value, signal it and ask for a repaint; the text is built
 * and parsed anew in each paint. Validity and painting both rest on the same cached file, where
 * empty text means there is no icon.
 */
#include "IconImage.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace zefo {

namespace {

// Icon files are read once each and kept: the set is small.
const QByteArray& iconFile(const QString& name) {
    static QHash<QString, QByteArray> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        QByteArray text;
        // The name becomes part of a resource path, so one with a slash or a dot is refused and
        // reads as empty.
        static const QRegularExpression safeName(QStringLiteral("^[a-z0-9-]+$"));
        if (safeName.match(name).hasMatch()) {
            QFile file(QStringLiteral(":/zefo/icons/%1.svg").arg(name));
            if (file.open(QIODevice::ReadOnly))
                text = file.readAll();
        }
        // Failures are kept too, as empty text, so an unknown name is looked up once.
        it = cache.insert(name, text);
    }
    return *it;
}

} // namespace

IconImage::IconImage(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(24, 24);
}

void IconImage::setName(const QString& name) {
    if (name_ == name)
        return;
    name_ = name;
    emit nameChanged();
    update();
}

void IconImage::setColor(const QColor& color) {
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void IconImage::setStrokeWidth(qreal width) {
    if (qFuzzyCompare(strokeWidth_, width))
        return;
    strokeWidth_ = width;
    emit strokeWidthChanged();
    update();
}

bool IconImage::valid() const {
    return !iconFile(name_).isEmpty();
}

QByteArray IconImage::iconSource(const QString& name, const QColor& color, qreal strokeWidth) {
    QByteArray text = iconFile(name);
    if (text.isEmpty())
        return {};
    // HexRgb leaves the alpha out, so a translucent colour gets it back below as an opacity on the
    // root element: #80ffffff gives "#ffffff" here and opacity 0.502 there.
    text.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    // Only a width written exactly as 2 is replaced; strokes with another width keep theirs.
    text.replace("stroke-width=\"2\"",
                 "stroke-width=\"" + QByteArray::number(strokeWidth, 'g', 4) + "\"");
    if (color.alphaF() < 1.0)
        text.replace("<svg", "<svg opacity=\"" + QByteArray::number(color.alphaF(), 'g', 3) + "\"");
    return text;
}

void IconImage::paint(QPainter* painter) {
    const QByteArray source = iconSource(name_, color_, strokeWidth_);
    if (source.isEmpty())
        return;
    QSvgRenderer renderer(source);
    renderer.render(painter, QRectF(0, 0, width(), height()));
}

} // namespace zefo
