// The bundled faces register from the binary's resources and Onest becomes the UI font.
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace zefo;

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void registersTheBundledFaces() {
        const QStringList families = loadBundledFonts();
        QVERIFY2(families.contains("Onest"), qPrintable(families.join(", ")));
        QVERIFY2(families.contains("JetBrains Mono"), qPrintable(families.join(", ")));
        QCOMPARE(QGuiApplication::font().family(), "Onest");
        QCOMPARE(QGuiApplication::font().pixelSize(), 16);
        // Bold is Onest's own bold face.
        QVERIFY(QFontDatabase::styles("Onest").contains("Bold"));
        QFont bold("Onest");
        bold.setWeight(QFont::Bold);
        QCOMPARE(QFontInfo(bold).family(), "Onest");
        QCOMPARE(QFontInfo(bold).weight(), int(QFont::Bold));
    }
};

QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
