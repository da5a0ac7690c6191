// The strict JSON reader: every malformed text is refused with a syntax error, every valid
// one reads to the same values QJsonDocument gives, and the pull calls walk as documented.
#include "JsonWalk.h"
#include "api/ApiError.h"
#include "api/JsonReader.h"
#include "api/JsonText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>

// No raw string literals in this file: moc misreads those with odd quotes or backslashes.

using namespace zefo;

namespace {

// Builds the whole value through the pull calls. finish() has to come after it, since text such as
// "{} {}" starts with a complete value and is wrong only in what follows.
QJsonValue readText(const QByteArray& text) {
    JsonReader reader(text);
    const QJsonValue value = readJsonValue(reader);
    reader.finish();
    return value;
}

// Passes over the value without building it. The tests hold it to the same strictness as
// readText(), so skipping must not become a way past the syntax checks.
void skipText(const QByteArray& text) {
    JsonReader reader(text);
    reader.skipValue();
    reader.finish();
}

// Gives depth arrays inside one another: nested(2) is "[[]]".
QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

// Two tables drive most of the checks: one of texts that both reading and skipping must refuse,
// one of texts that both must accept and that must read as parseJsonText() reads them. Several
// rows come in pairs on either side of a limit, so a change to one table often calls for a look at
// the other. The remaining tests call the reader directly to check exact integers, error offsets
// and the order of pull calls.
class TestJsonReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void malformedTextIsRefused_data() {
        QTest::addColumn<QByteArray>("text");
        // addRow() takes a printf format, so the name goes in as an argument and may hold any
        // character.
        const auto row = [](const char* name, const QByteArray& text) {
            QTest::addRow("%s", name) << text;
        };
        row("empty", "");
        row("only whitespace", " \n\t ");
        row("byte order mark alone", "\xEF\xBB\xBF");
        row("byte order mark", "\xEF\xBB\xBF{}");
        row("truncated object", "{\"a\":1");
        row("truncated member name", "{\"a");
        row("truncated array", "[1,2");
        row("truncated literal", "tru");
        row("truncated escape", "\"\\u12");
        row("unterminated string", "\"abc");
        row("trailing comma in array", "[1,]");
        row("trailing comma in object", "{\"a\":1,}");
        row("leading comma", "[,1]");
        row("missing comma", "[1 2]");
        row("missing colon", "{\"a\" 1}");
        row("missing value", "{\"a\":}");
        row("unquoted name", "{a:1}");
        row("single quotes", "['a']");
        row("trailing garbage", "[1]x");
        row("second value", "{} {}");
        // The explicit length keeps the final NUL in the text; without it the row would be the
        // valid "[1]".
        row("NUL after the value", QByteArray("[1]\0", 4));
        row("unknown escape", "\"\\x\"");
        row("escaped apostrophe", "\"\\'\"");
        row("bad hex in \\u", "\"\\u12G4\"");
        row("short \\u", "\"\\u12\"");
        // Here the C++ escape puts a real tab byte into the JSON string. The valid table writes a
        // double backslash instead, which gives the JSON escape.
        row("raw tab in string", "\"a\tb\"");
        row("raw newline in string", "\"a\nb\"");
        row("raw control byte in string", "\"\x01\"");
        row("leading zero", "01");
        row("negative leading zero", "-01");
        row("lone minus", "-");
        row("minus without digits", "-a");
        row("plus sign", "+1");
        row("fraction without digits", "1.");
        row("fraction without integer", ".5");
        row("exponent without digits", "1e");
        row("signed exponent without digits", "1e+");
        row("hex number", "0x10");
        row("NaN", "NaN");
        row("Infinity", "Infinity");
        // The largest double is about 1.8e308, so this has no finite value and must be refused
        // rather than read as infinity.
        row("overflowing number", "1e400");
        row("overflowing negative number", "-1e400");
        // The digits are not zero but the nearest double is. "0e-400" in the valid table is
        // accepted because its value really is zero.
        row("number that underflows to zero", "1e-400");
        row("capitalised literal", "True");
        // C0 AF spells "/" in two bytes where one is enough, a form UTF-8 forbids.
        row("overlong UTF-8", "\"\xC0\xAF\"");
        row("UTF-8 surrogate", "\"\xED\xA0\x80\"");
        // This would be U+110000, one past the last code point; the valid table holds U+10FFFF
        // itself.
        row("UTF-8 beyond U+10FFFF", "\"\xF4\x90\x80\x80\"");
        row("truncated UTF-8", "\"\xE2\x82\"");
        row("stray continuation byte", "\"\x80\"");
        row("non-ASCII byte outside a string", "[\x80]");
        row("invalid UTF-8 in a member name", "{\"\xFF\":1}");
        // One level more than the 1024 that the valid table accepts.
        row("nested too deep", nested(1025));
    }
    void malformedTextIsRefused() {
        QFETCH(QByteArray, text);
        QVERIFY_THROWS_EXCEPTION(JsonSyntaxError, readText(text));
        QVERIFY_THROWS_EXCEPTION(JsonSyntaxError, skipText(text));
    }

    void errorsNameTheOffset() {
        try {
            readText("{\"a\": [1, 2,, 3]}");
            QFAIL("no error");
        } catch (const JsonSyntaxError& error) {
            // Offsets count from zero: "[" is at 6, "2" at 10, the first comma after it at 11 and
            // the unexpected second one at 12.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("JSON syntax error at offset 12: unexpected character"));
        }
    }

    // The same values as QJsonDocument, for text that both accept.
    void validTextReadsAsQtReadsIt_data() {
        QTest::addColumn<QByteArray>("text");
        const auto row = [](const char* name, const QByteArray& text) {
            QTest::addRow("%s", name) << text;
        };
        row("zero", "0");
        row("negative zero", "-0");
        row("negative zero fraction", "-0.0");
        row("fraction and exponent", "-1.25E-2");
        row("integral exponent", "1.5e3");
        // This is 2^53 + 1, the first positive integer that a double cannot hold exactly.
        row("large integer", "9007199254740993");
        row("beyond 64 bits", "123456789012345678901234567890");
        // Rounds to the smallest double above zero, so it is not an underflow, unlike "1e-400".
        row("smallest subnormal", "4.9e-324");
        row("largest double", "1.7976931348623157e308");
        row("zero with a huge exponent", "0e-400");
        row("long fraction", "0.1000000000000000055511151231257827021181583404541015625");
        row("every simple escape", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"");
        row("\\u escapes", "\"\\u00e9\\u4E2D\\u0000\"");
        row("surrogate pair", "\"\\uD83D\\uDE00\"");
        row("lone high surrogate", "\"\\uD800x\"");
        row("lone low surrogate", "\"\\uDC00\"");
        row("reversed pair", "\"\\uDE00\\uD83D\"");
        row("escapes around UTF-8",
            "\"\\n\xD0\x97\xD0\xB2\xC3\xA9\\t\xE5\xA4\x9C\xF0\x9F\x98\x80\\\\\"");
        row("raw UTF-8",
            "\"\xD0\x97\xD0\xB2\xD1\x91\xD0\xB7\xD0\xB4\xD1\x8B \xE5\xA4\x9C \xF0\x9F\x98\x80\"");
        row("noncharacter U+FFFE", "\"\xEF\xBF\xBE\"");
        // Inside a string U+FEFF is an ordinary character. A decoder run separately on each
        // stretch between escapes could take it for a byte order mark and drop it, so these rows
        // place it at the start of such stretches.
        row("U+FEFF after an escape", "\"L\\n\xEF\xBB\xBF\"");
        row("U+FEFF before an escape", "\"\xEF\xBB\xBF\\n\"");
        row("U+FEFF between escapes", "{\"\\t\xEF\xBB\xBF\\t\":\"\\u0041\xEF\xBB\xBF\\n\"}");
        row("highest code point", "\"\xF4\x8F\xBF\xBF\"");
        row("DEL is not a control", "\"\x7F\"");
        row("empty string", "\"\"");
        row("literals", "[true,false,null]");
        row("empty containers", "{\"a\":[],\"b\":{}}");
        row("whitespace everywhere", " \r\n\t{ \"a\" : [ 1 , { } ] , \"b\" : null } \n");
        row("escaped member name", "{\"\\u0069d\":1,\"a\\nb\":2}");
        row("duplicate members keep the last", "{\"a\":1,\"a\":\"two\"}");
        row("deepest nesting allowed", nested(1024));
        row("mixed nesting", "[{\"a\":[{\"b\":[[],{\"c\":-2.5e-3}]}]},\"x\",[null]]");
    }
    void validTextReadsAsQtReadsIt() {
        QFETCH(QByteArray, text);
        // An exception from either parser becomes a failure of this row, with the parser's own
        // message.
        try {
            const QJsonValue expected = parseJsonText(text);
            const QJsonValue actual = readText(text);
            QVERIFY2(sameJsonValue(actual, expected), text.constData());
            skipText(text);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }

    void integersReadExactly_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVariant>("expected"); // invalid: not a 64-bit integer
        QTest::addRow("small") << QByteArray("42") << QVariant(qint64(42));
        QTest::addRow("negative zero") << QByteArray("-0") << QVariant(qint64(0));
        QTest::addRow("beyond 2^53")
            << QByteArray("9007199254740993") << QVariant(qint64(9007199254740993LL));
        // The limit is taken from numeric_limits because C++ reads -9223372036854775808 as a minus
        // applied to a literal too large for qint64.
        QTest::addRow("lowest") << QByteArray("-9223372036854775808")
                                << QVariant(std::numeric_limits<qint64>::min());
        // This is 2^63, one more than the largest qint64.
        QTest::addRow("too large") << QByteArray("9223372036854775808") << QVariant();
        // The notation decides, not the value: 1.0 and 1e2 are whole numbers but do not count as
        // integers.
        QTest::addRow("fraction") << QByteArray("1.0") << QVariant();
        QTest::addRow("exponent") << QByteArray("1e2") << QVariant();
    }
    void integersReadExactly() {
        QFETCH(QByteArray, text);
        QFETCH(QVariant, expected);
        JsonReader reader(text);
        const std::optional<qint64> value = reader.readInteger();
        QCOMPARE(value.has_value(), expected.isValid());
        if (value)
            QCOMPARE(*value, expected.toLongLong());
        // Must pass for the rows without a value too, so readInteger() has to move past a number
        // it cannot return.
        reader.finish();
    }

    void pullCallsWalkTheDocument() {
        // A quote and a bracket inside a skipped string must not end anything.
        const QByteArray text =
            "{\"skip\":[{\"a\":[1,{\"b\":\"x\\u0022]\"}]},7],\"n\\u0061me\":\"v\","
            "\"last\":true}";
        JsonReader reader(text);
        // The order matters: nextMember() moves to a name, and that member's value must be read or
        // skipped before the next call.
        reader.beginObject();
        QVERIFY(reader.nextMember());
        QVERIFY(reader.nameIs(QLatin1StringView("skip")));
        reader.skipValue();
        QVERIFY(reader.nextMember());
        // The text spells this name with an escape for "a"; names are compared in their decoded
        // form.
        QVERIFY(reader.nameIs(QLatin1StringView("name")));
        QCOMPARE(reader.name().toString(), QStringLiteral("name"));
        QCOMPARE(reader.readString(), QStringLiteral("v"));
        QVERIFY(reader.nextMember());
        // A mere prefix of "last" must not match.
        QVERIFY(!reader.nameIs(QLatin1StringView("las")));
        // peek() reports the type without consuming the value, which readBoolean() still reads
        // afterwards.
        QCOMPARE(reader.peek(), JsonReader::Type::Boolean);
        QVERIFY(reader.readBoolean());
        QVERIFY(!reader.nextMember());
        reader.finish();
    }

    void readingTheWrongTypeIsRefused() {
        JsonReader reader("[\"text\"]");
        reader.beginArray();
        QVERIFY(reader.nextElement());
        // The text is valid JSON, yet asking for a number at a string throws the same error type
        // as bad syntax. That differs from readInteger(), which returns an empty optional for a
        // number that is not a 64-bit integer.
        QVERIFY_THROWS_EXCEPTION(JsonSyntaxError, reader.readNumber());
    }
};

QTEST_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
