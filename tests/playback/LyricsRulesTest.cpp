// The rules behind the lyrics panel that need no service: which line is being sung, when
// the scroller follows and where it scrolls, what the panel shows for a store state, and how
// a lyrics reply is read.
#include "lyrics/LyricsRules.h"
#include "lyrics/LyricsRecords.h"
#include "lyrics/LyricsScrollHold.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>
#include <limits>

using namespace zefo;

Q_DECLARE_METATYPE(zefo::LyricsState)

using Times = QList<qint64>; // −1 stands for a line without a time

class LyricsRulesTest : public QObject {
    Q_OBJECT

    static QList<LyricLine> linesAt(const Times& times) {
        QList<LyricLine> lines;
        for (qint64 t : times)
            lines.append({t < 0 ? std::nullopt : std::optional(t), QStringLiteral("line")});
        return lines;
    }

private Q_SLOTS:
    void activeLine_data() {
        QTest::addColumn<Times>("times");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("active");
        const Times song{12500, 15000, 18000};
        QTest::addRow("before the lead of the first line") << song << 12.1 << -1;
        QTest::addRow("300 ms early lights the first line") << song << 12.2 << 0;
        QTest::addRow("on the first line") << song << 12.5 << 0;
        QTest::addRow("just before the second line's lead") << song << 14.69 << 0;
        QTest::addRow("second line's lead") << song << 14.7 << 1;
        QTest::addRow("after the last line") << song << 500.0 << 2;
        QTest::addRow("at the start of the track") << song << 0.0 << -1;
        QTest::addRow("equal times: the last of them") << Times{1000, 5000, 5000, 9000} << 5.0 << 2;
        QTest::addRow("null time counts as 0") << Times{-1, 4000} << 0.0 << 0;
        QTest::addRow("stops at the first later line") << Times{1000, 8000, 2000} << 3.0 << 0;
        QTest::addRow("no lines") << Times{} << 10.0 << -1;
        QTest::addRow("position not a number")
            << song << std::numeric_limits<double>::quiet_NaN() << -1;
    }
    void activeLine() {
        QFETCH(Times, times);
        QFETCH(double, position);
        QFETCH(int, active);
        QCOMPARE(activeLyricLine(linesAt(times), position), active);
    }

    void following_data() {
        QTest::addColumn<qint64>("touchedAt"); // −1: never touched
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("follows");
        QTest::addRow("never touched") << qint64(-1) << qint64(100) << true;
        QTest::addRow("just touched") << qint64(1000) << qint64(1000) << false;
        QTest::addRow("3999 ms later") << qint64(1000) << qint64(4999) << false;
        QTest::addRow("4000 ms later") << qint64(1000) << qint64(5000) << true;
    }
    void following() {
        QFETCH(qint64, touchedAt);
        QFETCH(qint64, now);
        QFETCH(bool, follows);
        const auto touched = touchedAt < 0 ? std::nullopt : std::optional(touchedAt);
        QCOMPARE(followsActiveLine(touched, now), follows);
    }

    void centredTop_data() {
        QTest::addColumn<double>("lineTop");
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("top");
        // A 400 px view.
        QTest::addRow("line centre to view centre") << 1000.0 << 40.0 << 3000.0 << 820.0;
        QTest::addRow("near the top stays at 0") << 100.0 << 40.0 << 3000.0 << 0.0;
        QTest::addRow("near the end stays at the end") << 2900.0 << 40.0 << 3000.0 << 2600.0;
        QTest::addRow("content shorter than the view") << 100.0 << 40.0 << 300.0 << 0.0;
    }
    void centredTop() {
        QFETCH(double, lineTop);
        QFETCH(double, lineHeight);
        QFETCH(double, contentHeight);
        QFETCH(double, top);
        QCOMPARE(centredScrollTop(lineTop, lineHeight, 400, contentHeight), top);
    }

    void content_data() {
        QTest::addColumn<LyricsState>("state");
        QTest::addColumn<QString>("current");
        QTest::addColumn<LyricsContent::Value>("content");
        const Lyrics synced{"s", "p", true, false, {{1000, "a"}}};
        const Lyrics plain{"s", "p", false, false, {{std::nullopt, "a"}}};
        const Lyrics instrumental{"s", "p", false, true, {}};
        const Lyrics noLines{"s", "p", true, false, {}};
        namespace S = LyricsStatus;
        QTest::addRow("idle") << LyricsState{} << "a" << LyricsContent::Loading;
        QTest::addRow("loading") << LyricsState{true, "a", {}, S::Loading} << "a"
                                 << LyricsContent::Loading;
        QTest::addRow("synced") << LyricsState{true, "a", synced, S::Ready} << "a"
                                << LyricsContent::Synced;
        QTest::addRow("plain") << LyricsState{true, "a", plain, S::Ready} << "a"
                               << LyricsContent::Plain;
        QTest::addRow("instrumental")
            << LyricsState{true, "a", instrumental, S::Ready} << "a" << LyricsContent::Instrumental;
        QTest::addRow("no lines") << LyricsState{true, "a", noLines, S::Ready} << "a"
                                  << LyricsContent::Instrumental;
        QTest::addRow("missing") << LyricsState{true, "a", {}, S::Missing} << "a"
                                 << LyricsContent::Missing;
        QTest::addRow("failed") << LyricsState{true, "a", {}, S::Error} << "a"
                                << LyricsContent::Failed;
        QTest::addRow("lyrics of another track")
            << LyricsState{true, "a", synced, S::Ready} << "b" << LyricsContent::Loading;
        QTest::addRow("missing for another track")
            << LyricsState{true, "a", {}, S::Missing} << "b" << LyricsContent::Loading;
        QTest::addRow("failed for another track")
            << LyricsState{true, "a", {}, S::Error} << "b" << LyricsContent::Loading;
        QTest::addRow("nothing playing")
            << LyricsState{true, "a", synced, S::Ready} << "" << LyricsContent::Loading;
    }
    void content() {
        QFETCH(LyricsState, state);
        QFETCH(QString, current);
        QFETCH(LyricsContent::Value, content);
        const auto currentId = current.isEmpty() ? std::nullopt : std::optional(current);
        QCOMPARE(lyricsContent(state, currentId), content);
    }

    void replyMapping() {
        const auto reply = QJsonDocument::fromJson(R"({"source": "catalog", "provider": "x",
            "synced": true, "instrumental": false, "lines": [{"time_ms": 12500, "text": "One"},
            {"time_ms": null, "text": ""}, {"time_ms": "soon", "text": 7}, "junk"]})");
        const Lyrics lyrics = lyricsFromJson(reply.object());
        QCOMPARE(lyrics.source, "catalog");
        QCOMPARE(lyrics.provider, "x");
        QVERIFY(lyrics.synced);
        QVERIFY(!lyrics.instrumental);
        const QList<LyricLine> expected{
            {12500, "One"}, {std::nullopt, ""}, {std::nullopt, ""}}; // "junk" is not a line
        QCOMPARE(lyrics.lines, expected);
    }

    void malformedReplies_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("throws");
        QTest::addRow("a list") << QByteArray("[1, 2]") << true;
        QTest::addRow("null") << QByteArray("null") << true;
        QTest::addRow("lines not a list") << QByteArray(R"({"synced": true, "lines": 5})") << false;
        QTest::addRow("empty object") << QByteArray("{}") << false;
    }
    void malformedReplies() {
        QFETCH(QByteArray, json);
        QFETCH(bool, throws);
        const QJsonValue value =
            json == "null" ? QJsonValue() : QJsonDocument::fromJson("[" + json + "]").array()[0];
        try {
            const Lyrics lyrics = lyricsFromJson(value);
            QVERIFY(!throws);
            QVERIFY(lyrics.lines.isEmpty());
        } catch (const LyricsShapeError&) {
            QVERIFY(throws);
        }
    }
};

QTEST_GUILESS_MAIN(LyricsRulesTest)
#include "LyricsRulesTest.moc"
