#include "Fonts.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace zefo {

QStringList loadBundledFonts() {
    QStringList families;
    QDirIterator files(QStringLiteral(":/zefo/fonts"), {QStringLiteral("*.ttf")}, QDir::Files);
    while (files.hasNext()) {
        const int id = QFontDatabase::addApplicationFont(files.next());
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
