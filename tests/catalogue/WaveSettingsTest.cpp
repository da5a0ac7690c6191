// The wave settings read from and written to the preference file.
#include "prefs/Preferences.h"
#include "stores/WaveSettingsStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

// Each slot and each data row makes its own temporary directory and preference file, so nothing
// stored by one can reach another.
class WaveSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mood");
        // A null string stands for "never stored": storedText() then skips the write, so this row
        // tests an absent key rather than an empty value.
        QTest::addRow("missing") << QString() << "any"
                                 << "favorite";
        QTest::addRow("both valid") << R"({"language":"russian","mood":"calm"})"
                                    << "russian"
                                    << "calm";
        // The two fields are checked separately: "klingon" gives way to "any" while "sad" beside
        // it is kept.
        QTest::addRow("one invalid falls back alone") << R"({"language":"klingon","mood":"sad"})"
                                                      << "any"
                                                      << "sad";
        QTest::addRow("wrong types") << R"({"language":1,"mood":["focus"]})"
                                     << "any"
                                     << "favorite";
        QTest::addRow("not JSON") << "{language"
                                  << "any"
                                  << "favorite";
        // This parses as JSON, but its root is an array, so even the familiar words in it are not
        // picked up.
        QTest::addRow("not an object") << R"(["foreign","focus"])"
                                       << "any"
                                       << "favorite";
    }
    void storedText() {
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(QString, mood);
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        if (!stored.isNull())
            preferences.set(WaveSettingsStore::kPreferenceKey, stored);
        // The store has to be built after the write above, because the test expects the stored
        // text in its state straight from construction.
        WaveSettingsStore store(preferences);
        QCOMPARE(store.state().language, language);
        QCOMPARE(store.state().mood, mood);
    }

    void changesAreWrittenAndSurviveARestart() {
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        {
            // The inner scope destroys this store before the next one is built, so the second can
            // learn the values only through the preferences.
            WaveSettingsStore store(preferences);
            int changes = 0;
            auto unsubscribe = store.subscribe([&](const auto&, const auto&) { ++changes; });
            store.setLanguage(QStringLiteral("foreign"));
            store.setMood(QStringLiteral("energetic"));
            store.setMood(QStringLiteral("angry")); // not a mood: ignored
            // Three calls, two notifications: "foreign" and "energetic" each count once, the
            // rejected "angry" not at all.
            QCOMPARE(changes, 2);
            unsubscribe.reset();
        }
        WaveSettingsStore restarted(preferences);
        QCOMPARE(restarted.state().language, QStringLiteral("foreign"));
        QCOMPARE(restarted.state().mood, QStringLiteral("energetic"));
        // The comparison is on exact text, so key order and the absence of spaces are part of what
        // is checked.
        QCOMPARE(preferences.get(WaveSettingsStore::kPreferenceKey),
                 QStringLiteral(R"({"language":"foreign","mood":"energetic"})"));
    }
};

QTEST_GUILESS_MAIN(WaveSettingsTest)
#include "WaveSettingsTest.moc"
