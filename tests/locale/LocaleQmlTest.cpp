// QML texts follow a language switch at once, and the UI language follows the store.
#include "locale/CatalogReader.h"
#include "locale/LocaleObject.h"
#include "locale/LocaleStore.h"
#include "locale/UiLanguage.h"
#include "prefs/Preferences.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <memory>

// Shows a small QML screen whose texts come from I18n, switches the language, and checks that the
// texts, Qt.uiLanguage, the default QLocale and the stored preference all follow. A switch goes
// from QML through the facade to the store; the store's subscribers then carry it on to the
// engine. All of this is built once and shared, so the language left by one test is where the next
// begins. The plugin import links the statically built QML module, without which the screen could
// not import Zefo.Foundation.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)

using namespace zefo;

namespace {

// The comma expression reads I18n.locale and throws the value away. The read makes the binding
// depend on the language; a call to t() alone would give it nothing to be notified about, and the
// old text would stay.
const QByteArray screen = R"(
import QtQuick
import Zefo.Foundation

Item {
    property alias title: title.text
    property string version: I18n.locale, I18n.t("pages.settings.updates.version", {version: "1.2.0"})
    property string language: Qt.uiLanguage
    function choose(id) { I18n.setLocale(id) }

    Text { id: title; text: I18n.locale, I18n.t("auth.title") }
}
)";

// The family of the face that draws `text` with the application font.
QString faceDrawing(const QString& text) {
    QTextLayout layout(text, QGuiApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // The runs carry the fonts really used after any fallback, which can differ from the
    // application font that was asked for. Only the first run is looked at, so the text should be
    // in one script.
    const auto runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

} // namespace

// The order of the members matters: they are destroyed from the last to the first, and the store
// works on the preferences by reference, as the facade does on the store.
class LocaleQmlTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<FilePreferences> preferences_;
    std::unique_ptr<LocaleStore> store_;
    std::unique_ptr<LocaleObject> facade_;
    std::unique_ptr<QQmlEngine> engine_;
    // Keeps the engine and the default locale following the store for as long as it is held.
    Subscription languageWatch_;
    std::unique_ptr<QObject> root_;

private slots:
    void initTestCase() {
        preferences_ = std::make_unique<FilePreferences>(dir_.filePath("preferences.ini"));
        // The directory is new and holds no stored choice, so the system language given here
        // decides and the store starts in English.
        store_ = std::make_unique<LocaleStore>(*preferences_, readCatalogs(bundledCatalogPaths()),
                                               "en-US");
        engine_ = std::make_unique<QQmlEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
        languageWatch_ = followUiLanguage(*store_, *engine_);
        facade_ = std::make_unique<LocaleObject>(*store_);
        // Must come before the component is created, as its first bindings already call I18n.
        QmlSingleton<LocaleObject>::set(facade_.get());

        QQmlComponent component(engine_.get());
        // The source is taken from memory; the URL only gives it a name and a base for relative
        // paths.
        component.setData(screen, QUrl(QStringLiteral("qrc:/test/Screen.qml")));
        root_.reset(component.create());
        QVERIFY2(root_, qPrintable(component.errorString()));
        QCOMPARE(root_->property("title").toString(), QString("Sign in to ZEFO"));
        QCOMPARE(root_->property("language").toString(), QString("en"));
        QCOMPARE(QLocale().name(), QString("en_US"));
    }

    void textsFollowASwitch_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("formatting");
        QTest::addRow("ja") << "ja"
                            << "ZEFO にログイン"
                            << "バージョン 1.2.0"
                            << "ja_JP";
        QTest::addRow("ru") << "ru"
                            << "Вход в ZEFO"
                            << "Версия 1.2.0"
                            << "ru_RU";
        // The rows share one store and run in order, so this one is a real switch, from Russian.
        QTest::addRow("back to en") << "en"
                                    << "Sign in to ZEFO"
                                    << "Version 1.2.0"
                                    << "en_US";
    }
    void textsFollowASwitch() {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QString, version);
        QFETCH(QString, formatting);
        // Arguments of an untyped QML function are passed as QVariant; with another type the
        // method would not be found.
        QVERIFY(QMetaObject::invokeMethod(root_.get(), "choose", Q_ARG(QVariant, locale)));
        // Read straight after the call without running the event loop, so the update has to arrive
        // synchronously.
        QCOMPARE(root_->property("title").toString(), title);
        QCOMPARE(root_->property("version").toString(), version);
        QCOMPARE(root_->property("language").toString(), locale);
        QCOMPARE(QLocale().name(), formatting);
        QCOMPARE(preferences_->get("zefo.locale").value_or("<none>"), locale);
    }

    void japaneseTakesAJapaneseFace() {
        store_->setLocale("ja");
        // These characters have the same code points in Chinese and Japanese, so the text alone
        // does not settle which font draws them; the language has to.
        const QString face = faceDrawing("直線");
        QVERIFY2(face.contains("JP", Qt::CaseInsensitive), qPrintable(face));
        store_->setLocale("en");
    }

    // Takes things down against the order of use: the QML objects before their engine, and the
    // subscription before the engine it updates. The singleton pointer is cleared while the facade
    // still exists, so it never dangles.
    void cleanupTestCase() {
        root_.reset();
        languageWatch_.reset();
        engine_.reset();
        QmlSingleton<LocaleObject>::set(nullptr);
    }
};

QTEST_MAIN(LocaleQmlTest)
#include "LocaleQmlTest.moc"
