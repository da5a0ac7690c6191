/*
 * Holds the exact strings expected for relative times, dates, short dates and numbers in three
 * locales. Qt Test calls each _data slot first and then runs the slot of the same name once per
 * row, where QFETCH reads the columns back by name and type. Relative times are measured from the
 * fixed kNow, not from the clock, so the day of the run does not matter. Dates do depend on the
 * process time zone, which initTestCase sets before the other slots run.
 */
#include "locale/Formatting.h"

#include <QTest>

using namespace zefo;

class TestFormatting : public QObject {
    Q_OBJECT

    static constexpr qint64 kNow = 1'800'000'000; // 2027-01-15T08:00:00Z

private Q_SLOTS:
    // Dates show in the local time zone; pin it before ICU first reads it.
    void initTestCase() { qputenv("TZ", "UTC"); }

    void relativeTimes_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("expected");
        // 90 s ago is -1.5 minutes, rounded up to -1; 90 s ahead is 1.5, rounded up to 2.
        QTest::addRow("en -90s") << "en-US" << qint64(-90) << "1 minute ago";
        QTest::addRow("en +90s") << "en-US" << qint64(90) << "in 2 minutes";
        // Rounded half up, +0.5 minutes would be 1, yet both sides of now expect the caller's
        // text, so the rounded minute count alone cannot decide this case.
        QTest::addRow("en -30s") << "en-US" << qint64(-30) << "just now";
        QTest::addRow("en +30s") << "en-US" << qint64(30) << "just now";
        QTest::addRow("en yesterday") << "en-US" << qint64(-86400) << "yesterday";
        QTest::addRow("en 3 days") << "en-US" << qint64(-3 * 86400) << "3 days ago";
        // -10 days is about -1.43 weeks, which rounds to -1 and reads as words, not as "1 week
        // ago".
        QTest::addRow("en 10 days is a week") << "en-US" << qint64(-10 * 86400) << "last week";
        QTest::addRow("ru -90s") << "ru-RU" << qint64(-90) << "1 минуту назад";
        QTest::addRow("ru +90s") << "ru-RU" << qint64(90) << "через 2 минуты";
        QTest::addRow("ru yesterday") << "ru-RU" << qint64(-86400) << "вчера";
        QTest::addRow("ru 3 days") << "ru-RU" << qint64(-3 * 86400) << "3 дня назад";
        QTest::addRow("ja -90s") << "ja-JP" << qint64(-90) << "1 分前";
        QTest::addRow("ja +90s") << "ja-JP" << qint64(90) << "2 分後";
        QTest::addRow("ja yesterday") << "ja-JP" << qint64(-86400) << "昨日";
        // The near-now text is the argument relativeTimes() passes in, so it stays English under a
        // Japanese tag.
        QTest::addRow("ja -30s") << "ja-JP" << qint64(-30) << "just now";
        QTest::addRow("unknown tag reads as en-US") << "de-DE" << qint64(-86400) << "yesterday";
    }
    void relativeTimes() {
        QFETCH(QString, tag);
        QFETCH(qint64, offset);
        QFETCH(QString, expected);
        QCOMPARE(formatting::relativeTime(kNow + offset, kNow, tag, QStringLiteral("just now")),
                 expected);
    }

    void missingTimes() {
        QCOMPARE(formatting::relativeTime(std::nullopt, kNow, "en-US", "just now"), "—");
        QCOMPARE(formatting::date(std::nullopt, "en-US"), "—");
        // A timestamp of 0 counts as missing, not as 1 January 1970.
        QCOMPARE(formatting::date(0, "ru-RU"), "—");
        QCOMPARE(formatting::dateTime(std::nullopt, "ja-JP"), "—");
    }

    void datesAndNumbers_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shortUtc");
        QTest::addColumn<QString>("number");
        QTest::addRow("en") << "en-US"
                            << "Jan 15, 2027"
                            << "Mar 9"
                            << "1,234,567";
        // The escapes are a narrow no-break space before "г." and no-break spaces between digit
        // groups; ordinary spaces look the same but would fail the comparison.
        QTest::addRow("ru") << "ru-RU" << QString::fromUtf8("15 янв. 2027\u202fг.") << "9 мар."
                            << QString::fromUtf8("1\u00a0234\u00a0567");
        QTest::addRow("ja") << "ja-JP"
                            << "2027年1月15日"
                            << "3月9日"
                            << "1,234,567";
    }
    void datesAndNumbers() {
        QFETCH(QString, tag);
        QFETCH(QString, date);
        QFETCH(QString, shortUtc);
        QFETCH(QString, number);
        QCOMPARE(formatting::date(kNow, tag), date);
        QCOMPARE(formatting::shortUtcDate("2027-03-09", tag), shortUtc);
        QCOMPARE(formatting::number(1234567, tag), number);
        // Text that does not parse as a date comes back unchanged under every tag.
        QCOMPARE(formatting::shortUtcDate("not a date", tag), "not a date");
    }
};

QTEST_APPLESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
