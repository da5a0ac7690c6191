/*
 * Walks the TTF files in the font resource folder, hands each one's bytes to the font database and
 * collects the family names without repeats. If Onest is among them, it becomes the application
 * font at 16 pixels. The application object must exist before this runs, because the font database
 * depends on it.
 */
#include "Fonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace zefo {

namespace {

// An uncompressed resource is used in place; anything else is read into memory.
QByteArray fontData(const QString& path) {
    const QResource resource(path);
    // fromRawData wraps the resource's bytes without copying them, so they must stay in memory for
    // as long as the array is used.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       resource.size());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QStringList loadBundledFonts() {
    QStringList families;
    QDirIterator files(QStringLiteral(":/zefo/fonts"), {QStringLiteral("*.ttf")}, QDir::Files);
    while (files.hasNext()) {
        const int id = QFontDatabase::addApplicationFontFromData(fontData(files.next()));
        // A font that could not be loaded has the id -1 and an empty family list, so it adds
        // nothing here.
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families << family;
    }
    if (families.contains(QStringLiteral("Onest"))) {
        QFont font = QGuiApplication::font();
        font.setFamilies({QStringLiteral("Onest")});
        font.setPixelSize(16);
        QGuiApplication::setFont(font);
    }
    return families;
}

} // namespace zefo
