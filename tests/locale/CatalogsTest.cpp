// The catalogs compiled into the client: every key in every language, nothing more.
#include "locale/CatalogReader.h"
#include "locale/SupportedLocales.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zefo;

namespace {

// Holds the catalogs built into the program against a list of keys kept in the source tree, and
// the Japanese and Russian texts against the English ones. The catalogs are read once before the
// first test, and the tests after that only look at the tables. The checks that walk over many
// keys collect the offenders in a list and compare it with an empty one, so that a failure names
// them all and not just the first. A list file that cannot be opened gives no keys, which the
// fixed count then reports.
QStringList expectedKeys() {
    // The path is joined from string literals when compiling, so the macro must be a literal
    // itself, and the source tree has to be present when the test runs.
    QFile file(QStringLiteral(ZEFO_SOURCE_DIR "/tests/locale/catalog-keys.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList keys;
    for (const auto& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Drops comments and blank lines, as well as the empty piece that splitting leaves after
        // the final line break.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            keys << line;
    }
    return keys;
}

// Gives the names with their braces, as a set: order and repetition do not count. "{total} 件中
// {from}–{to}" therefore matches an English text that has the same three in another order.
QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\{\\w+\\}"));
    QSet<QString> found;
    for (const auto& match : pattern.globalMatch(text))
        found.insert(match.captured());
    return found;
}

} // namespace

class CatalogsTest : public QObject {
    Q_OBJECT

    MessageTables tables_;

private slots:
    // Runs once before all tests; they share these tables and none of them changes them.
    void initTestCase() { tables_ = readCatalogs(bundledCatalogPaths()); }

    void theEightAreasAreBundled() {
        QStringList areas;
        for (const auto& path : bundledCatalogPaths())
            areas << catalogArea(path);
        // The order of the list is compared too, so the paths have to come in this sequence.
        QCOMPARE(areas, (QStringList{"actions", "admin", "auth", "nav", "pages", "player", "update",
                                     "window"}));
    }

    void everyLocaleHoldsExactlyTheKeys_data() {
        QTest::addColumn<QString>("locale");
        for (const auto& id : supportedLocaleIds())
            QTest::addRow("%s", qPrintable(id)) << id;
    }
    void everyLocaleHoldsExactlyTheKeys() {
        QFETCH(QString, locale);
        const QStringList expected = expectedKeys();
        // Pins the size of the list, so an unreadable or shortened list cannot pass by accident.
        // Whoever adds or removes a key has to change the list file and this number together.
        QCOMPARE(expected.size(), 435);
        QStringList actual = tables_.keys(locale);
        QStringList sortedExpected = expected;
        // Sorted on both sides, because this test asks only whether the sets agree; missing,
        // surplus and doubled keys all show up as a difference.
        actual.sort();
        sortedExpected.sort();
        QCOMPARE(actual, sortedExpected);
        QCOMPARE(tables_.completeness(locale), 100);
    }

    // Compared unsorted, so a new key must go into the list file at the place where the catalogs
    // have it, not at the end.
    void englishKeysFollowTheFileOrder() { QCOMPARE(tables_.keys("en"), expectedKeys()); }

    void translationsKeepThePlaceholders_data() {
        QTest::addColumn<QString>("locale");
        QTest::addRow("ja") << "ja";
        QTest::addRow("ru") << "ru";
    }
    void translationsKeepThePlaceholders() {
        QFETCH(QString, locale);
        QStringList mismatched;
        for (const auto& key : tables_.keys("en")) {
            // The English text can be dereferenced unchecked because the key comes from the
            // English list. A missing translation counts as a text without placeholders, and so is
            // noticed here only if the English has some.
            if (placeholders(*tables_.text("en", key)) !=
                placeholders(tables_.text(locale, key).value_or(QString())))
                mismatched << key;
        }
        QCOMPARE(mismatched, QStringList());
    }

    void translationsKeepTheProductName() {
        QStringList missing;
        for (const auto& key : tables_.keys("en")) {
            // Keys whose English text lacks the name are passed over, so a translation is free to
            // mention it where English does not.
            if (!tables_.text("en", key)->contains("ZEFO"))
                continue;
            for (const QString locale : {"ja", "ru"})
                if (!tables_.text(locale, key).value_or(QString()).contains("ZEFO"))
                    missing << locale + ":" + key;
        }
        QCOMPARE(missing, QStringList());
    }

    void quotedTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addRow("site en") << "en"
                                 << "actions.site"
                                 << "ZEFO website";
        QTest::addRow("site ja") << "ja"
                                 << "actions.site"
                                 << "ZEFO のサイト";
        QTest::addRow("site ru") << "ru"
                                 << "actions.site"
                                 << "Сайт ZEFO";
        // The button label is quoted in Russian in all three languages; only the sentence around
        // it is translated.
        QTest::addRow("bot button en") << "en"
                                       << "auth.telegram_waiting"
                                       << "Tap “Войти в ZEFO” in the chat with {bot}";
        QTest::addRow("bot button ja") << "ja"
                                       << "auth.telegram_waiting"
                                       << "{bot} のチャットで「Войти в ZEFO」を押してください";
        QTest::addRow("bot button ru") << "ru"
                                       << "auth.telegram_waiting"
                                       << "Нажмите «Войти в ZEFO» в чате с {bot}";
        QTest::addRow("range ja reorders") << "ja"
                                           << "admin.pagination.range"
                                           << "{total} 件中 {from}–{to}";
        QTest::addRow("counted ru") << "ru"
                                    << "pages.library.stats.likes"
                                    << "{count} лайков";
    }
    void quotedTexts() {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QFETCH(QString, text);
        // A missing key yields an empty string, which differs from every expected text in the
        // rows.
        QCOMPARE(tables_.text(locale, key).value_or(QString()), text);
    }

    void updateCatalogOpensWithAComment() {
        QFile file(QStringLiteral(":/locales/update.toml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // While this holds, the bundled set includes a catalog that begins with a comment and not
        // with a table.
        QVERIFY(file.readLine().startsWith('#'));
    }
};

QTEST_GUILESS_MAIN(CatalogsTest)
#include "CatalogsTest.moc"
