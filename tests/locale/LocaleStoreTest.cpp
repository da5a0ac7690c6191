// Picking the language, looking texts up and remembering the choice.
#include "locale/LocaleStore.h"
#include "locale/CatalogReader.h"
#include "prefs/Preferences.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {

// Runs the language store on a preferences file in a temporary directory and checks how it picks
// its first language, looks up and fills texts, and remembers a switch. The store receives the
// preferences, the message tables and the system's language tag; tests that are not about texts
// pass empty tables. The preferences file is the one thing that could carry over from test to
// test, so it is deleted before each of them.
MessageTables bundledTables() {
    return readCatalogs(bundledCatalogPaths());
}

} // namespace

class LocaleStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString prefsPath() const { return dir_.filePath("preferences.ini"); }

private slots:
    // Called before every data row as well as every plain test, so no row sees a choice stored by
    // the one before. When there is no file yet, the removal simply fails, and that does not
    // matter.
    void init() { QFile::remove(prefsPath()); }

    // A stored id wins if it is supported; otherwise the language part of the system tag is tried,
    // and English is the last resort. Stored "de" is unsupported, so "ja-JP" decides and gives ja.
    void picksTheStartingLanguage_data() {
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::addRow("unsupported stored id, Japanese with region") << "de"
                                                                     << "ja-JP"
                                                                     << "ja";
        QTest::addRow("nothing stored, Brazilian Portuguese") << ""
                                                              << "pt-BR"
                                                              << "en";
        QTest::addRow("stored Russian wins over the system") << "ru"
                                                             << "ja-JP"
                                                             << "ru";
        QTest::addRow("Russian with region") << ""
                                             << "ru-RU"
                                             << "ru";
        QTest::addRow("bare Japanese") << ""
                                       << "ja"
                                       << "ja";
        // The system tag is matched without regard to case, unlike the stored id.
        QTest::addRow("upper-case tag") << ""
                                        << "RU-ru"
                                        << "ru";
        QTest::addRow("no system language") << ""
                                            << ""
                                            << "en";
        // The system language is an unsupported one on purpose: had "JA" been accepted the result
        // would be ja, so en proves that it was turned down.
        QTest::addRow("stored id is case-sensitive") << "JA"
                                                     << "pt-BR"
                                                     << "en";
    }
    void picksTheStartingLanguage() {
        QFETCH(QString, stored);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        FilePreferences preferences(prefsPath());
        if (!stored.isEmpty())
            QVERIFY(preferences.set("zefo.locale", stored));
        // Without any messages the language is still picked, so the choice does not depend on
        // which catalogs were loaded.
        LocaleStore store(preferences, {}, system);
        QCOMPARE(store.current(), expected);
    }

    void looksTextsUp_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("params"); // JSON object, or empty for no params
        QTest::addColumn<QString>("text");
        QTest::addRow("filled") << "en"
                                << "pages.settings.updates.version"
                                << QByteArray(R"({"version": "1.2.0"})") << "Version 1.2.0";
        // Without params the text comes back as it stands in the catalog.
        QTest::addRow("no params keeps the braces")
            << "en"
            << "pages.settings.updates.version" << QByteArray() << "Version {version}";
        // Only {count} is supplied, so {max} stays visible instead of turning into an empty gap.
        QTest::addRow("missing member stays")
            << "en"
            << "admin.jobs.attempts" << QByteArray(R"({"count": 2})") << "attempt 2 of {max}";
        // Zero and, in the next row, the empty string are values like any other; only a member
        // that is absent leaves its braces.
        QTest::addRow("zero fills")
            << "ru"
            << "pages.library.stats.likes" << QByteArray(R"({"count": 0})") << "0 лайков";
        // The empty value leaves two spaces after the dash, as nothing around the placeholder is
        // tidied up.
        QTest::addRow("empty fills") << "en"
                                     << "pages.settings.yandex.connected_with_library"
                                     << QByteArray(R"({"tracks": "", "playlists": 3})")
                                     << "Connected —  liked tracks, 3 playlists";
        QTest::addRow("reordered in Japanese")
            << "ja"
            << "admin.pagination.range" << QByteArray(R"({"from": 1, "to": 50, "total": 120})")
            << "120 件中 1–50";
        // Filling is a single pass. The inserted "{x}" looks like a placeholder and a value for x
        // exists, yet the result must not be "no".
        QTest::addRow("inserted text is not filled again")
            << "ja"
            << "pages.settings.updates.version" << QByteArray(R"({"version": "{x}", "x": "no"})")
            << "バージョン {x}";
        QTest::addRow("Russian button label")
            << "ru"
            << "auth.telegram_waiting" << QByteArray(R"({"bot": "@zefo_bot"})")
            << "Нажмите «Войти в ZEFO» в чате с @zefo_bot";
        QTest::addRow("unknown key gives the key")
            << "ja"
            << "pages.nowhere" << QByteArray() << "pages.nowhere";
        // The key stands in for the missing text and is then filled like one: "pages.{count}" with
        // count 1 gives "pages.1".
        QTest::addRow("unknown key with params")
            << "ru"
            << "pages.{count}" << QByteArray(R"({"count": 1})") << "pages.1";
    }
    void looksTextsUp() {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QFETCH(QByteArray, params);
        QFETCH(QString, text);
        FilePreferences preferences(prefsPath());
        // The wanted language goes in as the system tag, which works because no choice is stored
        // at this point.
        LocaleStore store(preferences, bundledTables(), locale);
        QCOMPARE(store.current(), locale);
        if (params.isEmpty()) {
            QCOMPARE(store.t(key), text);
        } else {
            const QJsonObject json = QJsonDocument::fromJson(params).object();
            QCOMPARE(store.t(key, json), text);
            // The same params must give the same text as a JSON object and as a variant map. JSON
            // numbers are the case to watch: 50 has to be printed as 50 either way.
            QCOMPARE(store.t(key, json.toVariantMap()), text);
        }
    }

    void fallsBackToEnglish() {
        QFile catalog(dir_.filePath("demo.toml"));
        QVERIFY(catalog.open(QIODevice::WriteOnly));
        catalog.write("[only_english]\nen = \"Only in English\"\n\n[both]\nen = \"Both\"\n"
                      "ja = \"両方\"\n");
        // Closing writes out the buffer; the reader opens the file again by its name.
        catalog.close();
        FilePreferences preferences(prefsPath());
        LocaleStore store(preferences, readCatalogs({catalog.fileName()}), "ja-JP");
        QCOMPARE(store.t("demo.both"), QString("両方"));
        // The message has no Japanese text, so the English one is used before the key itself would
        // be.
        QCOMPARE(store.t("demo.only_english"), QString("Only in English"));
    }

    void tellsWhichKeysExist_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("exists");
        QTest::addRow("service name") << "admin.service.api" << true;
        // The text could not tell this case reliably, since looking up an unknown key returns the
        // key; hence a separate question whether the key exists.
        QTest::addRow("unknown service") << "admin.service.redis" << false;
        QTest::addRow("audit action") << "admin.audit.action.job_retry" << true;
        // Longer keys begin with it, but only a complete key counts.
        QTest::addRow("a prefix is not a key") << "admin.audit" << false;
    }
    void tellsWhichKeysExist() {
        QFETCH(QString, key);
        QFETCH(bool, exists);
        FilePreferences preferences(prefsPath());
        LocaleStore store(preferences, bundledTables(), "ru");
        QCOMPARE(store.hasMessage(key), exists);
    }

    void formattingLocaleFollowsTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tag");
        QTest::addRow("en") << "en"
                            << "en-US";
        QTest::addRow("ja") << "ja"
                            << "ja-JP";
        QTest::addRow("ru") << "ru"
                            << "ru-RU";
    }
    void formattingLocaleFollowsTheLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, tag);
        FilePreferences preferences(prefsPath());
        LocaleStore store(preferences, {}, "en-US");
        // For "en" this is no change at all, and the tag must be right even so.
        store.setLocale(locale);
        QCOMPARE(store.formattingLocale(), tag);
    }

    void switchingIsPublishedAndRemembered() {
        QStringList heard;
        {
            // The inner scope destroys the store and its preferences before the file is opened
            // again, so the second half can know only what was saved to disk.
            FilePreferences preferences(prefsPath());
            LocaleStore store(preferences, bundledTables(), "en-US");
            auto unsubscribe =
                store.locale().subscribe([&heard](const LocaleState& now, const LocaleState& prev) {
                    heard << prev.locale + "->" + now.locale;
                });
            // Of the three calls only the first is a switch. Repeating the current language tells
            // nobody, and an unsupported id changes nothing, so exactly one "en->ru" is heard.
            store.setLocale("ru");
            store.setLocale("ru");
            store.setLocale("de");
            QCOMPARE(store.current(), QString("ru"));
            QCOMPARE(store.t("actions.settings"), QString("Настройки"));
            unsubscribe.reset();
        }
        QCOMPARE(heard, QStringList{"en->ru"});

        FilePreferences reopened(prefsPath());
        QCOMPARE(reopened.get("zefo.locale").value_or("<none>"), QString("ru"));
        // The system language now says Japanese, so Russian can only come from the remembered
        // choice.
        LocaleStore restarted(reopened, bundledTables(), "ja-JP");
        QCOMPARE(restarted.current(), QString("ru"));
        QCOMPARE(restarted.t("actions.settings"), QString("Настройки"));
    }
};

QTEST_GUILESS_MAIN(LocaleStoreTest)
#include "LocaleStoreTest.moc"
