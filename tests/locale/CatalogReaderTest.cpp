// How a TOML catalog becomes flat dotted keys, and what happens to a broken one.
#include "locale/CatalogReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {

// Feeds small TOML texts to the catalog reader, some through files in a temporary directory and
// some straight from memory, and checks the flat keys, texts and percentages that come out. The
// file name supplies the first part of a key, so a table [profile] in demo.toml is looked up as
// demo.profile. The tests on broken input register the expected warning before the call and then
// check that no key came through. Nothing is shared between tests: each one fills tables of its
// own.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too, and gives an empty path that the reader cannot open.
    // On success the file is closed as the function returns, so its buffered content is on disk
    // before the caller reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// A table is a message when its `en` is a string, and the walk does not go deeper into one. Any
// other table is only a step on the way to the tables below it: [settings] gives no key itself,
// but [settings.theme] gives demo.settings.theme.
const QByteArray walkFixture = R"(# Texts of the demo area.

[profile]
en = "Profile"
ja = "プロフィール"
ru = "Профиль"

[gate.pending_title]
en = "Request sent"
ru = "Заявка отправлена"

# A plain table with other values: descended into, values ignored.
[settings]
version = 3
flags = [1, 2]
label = "not a message"

[settings.theme]
en = "Theme"
ja = "テーマ"
ru = "Тема"
note = "extra members are ignored"

# Inside a message: never reached.
[settings.theme.dark]
en = "Dark"

# `en` that is not a string does not make a message.
[numbers]
en = 5

[numbers.one]
en = "One"
ja = 1
ru = "Один"

["quoted key"]
en = "Quoted"
)";

// The marker keeps an absent text apart from an empty one, and shows up readably when a comparison
// fails.
QString textOf(const MessageTables& tables, const QString& locale, const QString& key) {
    return tables.text(locale, key).value_or(QStringLiteral("<missing>"));
}

} // namespace

class CatalogReaderTest : public QObject {
    Q_OBJECT

private slots:
    // A key is listed for a language only if that language has a string there. Japanese lacks
    // demo.gate.pending_title, which has no `ja`, and demo.numbers.one, whose `ja` is the number
    // 1. The quoted key has English alone, and its space is kept in the flat key.
    void walksMessagesInDocumentOrder_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("keys");
        QTest::addRow("en") << "en"
                            << QStringList{"demo.profile", "demo.gate.pending_title",
                                           "demo.settings.theme", "demo.numbers.one",
                                           "demo.quoted key"};
        QTest::addRow("ja") << "ja" << QStringList{"demo.profile", "demo.settings.theme"};
        QTest::addRow("ru") << "ru"
                            << QStringList{"demo.profile", "demo.gate.pending_title",
                                           "demo.settings.theme", "demo.numbers.one"};
    }
    void walksMessagesInDocumentOrder() {
        QFETCH(QString, locale);
        QFETCH(QStringList, keys);
        QTemporaryDir dir;
        MessageTables tables;
        QVERIFY(readCatalog(writeFile(dir, "demo.toml", walkFixture), tables));
        // The lists are compared unsorted, so a reader that returned the keys alphabetically would
        // fail here.
        QCOMPARE(tables.keys(locale), keys);
    }

    void storesEachLanguagesText() {
        QTemporaryDir dir;
        MessageTables tables;
        QVERIFY(readCatalog(writeFile(dir, "demo.toml", walkFixture), tables));
        QCOMPARE(textOf(tables, "ja", "demo.settings.theme"), QString("テーマ"));
        QCOMPARE(textOf(tables, "ru", "demo.numbers.one"), QString("Один"));
        // A translation of the wrong type is dropped by itself; the English and Russian texts of
        // the same message stay.
        QCOMPARE(textOf(tables, "ja", "demo.numbers.one"), QString("<missing>"));
        // This table has a valid `en`, but it lies inside the message demo.settings.theme, where
        // the walk has already stopped.
        QCOMPARE(textOf(tables, "en", "demo.settings.theme.dark"), QString("<missing>"));
        QCOMPARE(textOf(tables, "en", "demo.settings.label"), QString("<missing>"));
    }

    // The percentage is translated keys over English keys. One of eight is 12.5 and becomes 13,
    // while one of three is 33.3 and becomes 33. With no English keys the answer is 0, so the
    // division by zero has to be avoided.
    void completenessRoundsHalfUp_data() {
        QTest::addColumn<int>("englishKeys");
        QTest::addColumn<int>("translated");
        QTest::addColumn<int>("percent");
        QTest::addRow("none at all") << 0 << 0 << 0;
        QTest::addRow("half") << 4 << 2 << 50;
        QTest::addRow("12.5 up") << 8 << 1 << 13;
        QTest::addRow("66.7 up") << 3 << 2 << 67;
        QTest::addRow("33.3 down") << 3 << 1 << 33;
        QTest::addRow("all") << 5 << 5 << 100;
    }
    void completenessRoundsHalfUp() {
        QFETCH(int, englishKeys);
        QFETCH(int, translated);
        QFETCH(int, percent);
        QByteArray catalog;
        // Writes the tables m0, m1 and so on, each with English, and gives Japanese to the first
        // `translated` of them. For 3 and 2, m0 and m1 have both languages and m2 has English
        // only. With 0 the catalog is an empty file, which must still be read successfully.
        for (int i = 0; i < englishKeys; ++i) {
            catalog += QStringLiteral("[m%1]\nen = \"text\"\n").arg(i).toUtf8();
            if (i < translated)
                catalog += "ja = \"テキスト\"\n";
            catalog += "\n";
        }
        QTemporaryDir dir;
        MessageTables tables;
        QVERIFY(readCatalog(writeFile(dir, "demo.toml", catalog), tables));
        QCOMPARE(tables.completeness("ja"), percent);
        // English is measured against itself, so it is complete as soon as there is one key.
        QCOMPARE(tables.completeness("en"), englishKeys ? 100 : 0);
    }

    void skipsABrokenCatalogAndReadsTheRest() {
        QTemporaryDir dir;
        const QString good = writeFile(dir, "good.toml", "[title]\nen = \"Title\"\n");
        const QString broken =
            writeFile(dir, "broken.toml", "[title]\nen = \"unterminated\n\n[other]\nen = \"x\"\n");
        // Has to be registered before the call, and fails the test if the warning never comes. The
        // path is escaped because its dots would otherwise match any character.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Failed to parse " +
                                                QRegularExpression::escape(broken) + ": .+line 2"));
        // The broken file comes first, so the good one is reached only if reading goes on after a
        // failure.
        const MessageTables tables = readCatalogs({broken, good});
        QCOMPARE(tables.keys("en"), QStringList{"good.title"});
    }

    void skipsAMissingCatalog() {
        QTemporaryDir dir;
        // Only puts the path together; no such file is created. A file that cannot be opened gets
        // the same warning prefix as one that cannot be parsed.
        const QString missing = dir.filePath("missing.toml");
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("^Failed to parse " + QRegularExpression::escape(missing) + ": "));
        QCOMPARE(readCatalogs({missing}).keys("en"), QStringList());
    }

    // The TOML parser is handed ASCII only, as its whitespace lookup is undefined for most
    // non-ASCII characters; the texts keep their meaning.
    void nonAsciiTextKeepsItsMeaning_data() {
        QTest::addColumn<QByteArray>("catalog");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addRow("basic string") << QByteArray("[m]\nen = \"Ünïcödé 😀 テーマ\"\n") << "demo.m"
                                      << "Ünïcödé 😀 テーマ";
        // Raw letters stand next to the TOML escapes for a tab, for é and for a quote. The escaped
        // quote must not be taken for the end of the string, or the last é would seem to stand
        // outside it.
        QTest::addRow("beside escapes")
            << QByteArray("[m]\nen = \"\\tè\\u00e9\\\"é\"\n") << "demo.m"
            << "\tèé\"é";
        // The backslash at the line end swallows the line break and the two spaces after it, so
        // the text begins with § itself.
        QTest::addRow("after a line-ending backslash")
            << QByteArray("[m]\nen = \"\"\"\\\n  § and more\"\"\"\n") << "demo.m"
            << "§ and more";
        // Of the five quotes at the end, the first two belong to the text and the last three close
        // the string.
        QTest::addRow("multi-line with closing quotes")
            << QByteArray("[m]\nen = \"\"\"«Тема»\"\"\"\"\"\n") << "demo.m"
            << "«Тема»\"\"";
        QTest::addRow("literal string") << QByteArray("[m]\nen = 'Тема \\ é'\n") << "demo.m"
                                        << "Тема \\ é";
        // A line break directly after the opening quotes is not part of the text.
        QTest::addRow("multi-line literal string")
            << QByteArray("[m]\nen = '''\nテーマ'''\n") << "demo.m"
            << "テーマ";
        QTest::addRow("literal string with quotes and backslashes")
            << QByteArray("[m]\nen = 'C:\\é \"a\" \\u0041'\n") << "demo.m"
            << "C:\\é \"a\" \\u0041";
        // Three double quotes do not end this string, and the backslash before the line break
        // neither joins the lines nor disappears. Of the four single quotes at the end, one is
        // text and three close the string.
        QTest::addRow("multi-line literal string with quotes")
            << QByteArray("[m]\nen = '''«x» \"\"\" \\\nend''''\n") << "demo.m"
            << "«x» \"\"\" \\\nend'";
        // Keys go the same way as texts: the Cyrillic name must come out unchanged after the area
        // prefix, in single quotes here and in double quotes in the next row.
        QTest::addRow("literal key") << QByteArray("['ключ']\nen = \"x\"\n") << "demo.ключ"
                                     << "x";
        QTest::addRow("quoted key") << QByteArray("[\"ключ\"]\nen = \"x\"\n") << "demo.ключ"
                                    << "x";
        QTest::addRow("comments") << QByteArray("# Комментарий\n[m] # §\nen = \"x\" # ещё\n")
                                  << "demo.m"
                                  << "x";
    }
    void nonAsciiTextKeepsItsMeaning() {
        QFETCH(QByteArray, catalog);
        QFETCH(QString, key);
        QFETCH(QString, text);
        MessageTables tables;
        // Nothing is read from disk here; the name only supplies the key prefix "demo".
        QVERIFY(readCatalogText(catalog, "demo.toml", tables));
        QCOMPARE(textOf(tables, "en", key), text);
    }

    // Each reason is a piece of a regular expression, hence the escaped parentheses around the
    // line number. An empty reason asks only that the catalog is refused with a warning, whatever
    // the wording.
    void refusesNonAsciiOutsideStrings_data() {
        QTest::addColumn<QByteArray>("catalog");
        QTest::addColumn<QString>("reason");
        // These two bytes are one valid UTF-8 character, so the complaint is about its place and
        // not about the encoding.
        QTest::addRow("alone") << QByteArray("\xCC\xAA") << "non-ASCII character outside a string";
        QTest::addRow("as a value")
            << QByteArray("[m]\nen = é\n") << "non-ASCII character outside a string \\(line 2\\)";
        QTest::addRow("in a bare key")
            << QByteArray("[m]\nключ = \"x\"\n") << "non-ASCII character outside a string";
        QTest::addRow("escaped") << QByteArray("[m]\nen = \"\"\"\\§\"\"\"\n")
                                 << "escaped non-ASCII character";
        // The byte FF occurs nowhere in UTF-8, so this is refused even though it stands inside a
        // string.
        QTest::addRow("not UTF-8") << QByteArray("[m]\nen = \"\xFF\"\n") << "not UTF-8";
        // The parser reads on through the quote as part of the value, and meets only ASCII.
        QTest::addRow("after a quote inside a value")
            << QByteArray("[m]\nen = 1979-05-27T07:32'\xC2\xA7'\n") << "";
        QTest::addRow("after a quote behind a brace inside a value")
            << QByteArray("[m]\nen = 0+c+{'.\xEF\xB7\xB7{z\n") << "";
    }
    void refusesNonAsciiOutsideStrings() {
        QFETCH(QByteArray, catalog);
        QFETCH(QString, reason);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Failed to parse demo.toml: .*" + reason));
        MessageTables tables;
        // A refusal is reported twice, by the return value and by the warning, and leaves the
        // tables without keys.
        QVERIFY(!readCatalogText(catalog, "demo.toml", tables));
        QCOMPARE(tables.keys("en"), QStringList());
    }

    void areaComesFromTheFileName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("area");
        QTest::addRow("resource") << ":/locales/pages.toml"
                                  << "pages";
        QTest::addRow("nested path") << "/tmp/a.b/admin.toml"
                                     << "admin";
        QTest::addRow("bare name") << "nav.toml"
                                   << "nav";
    }
    void areaComesFromTheFileName() {
        QFETCH(QString, path);
        QFETCH(QString, area);
        QCOMPARE(catalogArea(path), area);
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(CatalogReaderTest)
#include "CatalogReaderTest.moc"
