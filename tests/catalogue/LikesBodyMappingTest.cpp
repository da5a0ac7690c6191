// The liked-track list read straight from the reply body against the same list read through
// a parsed document: for the service's own reply and for hand-made replies of every awkward
// shape, both give the same tracks or both refuse the text; and the library service reads
// its likes that way with the request layer's failures unchanged.
#include "LoopbackHttpServer.h"
#include "ServiceFixture.h"
#include "api/ApiClient.h"
#include "api/ApiError.h"
#include "api/JsonText.h"
#include "mapping/LibraryMapping.h"
#include "services/LibraryService.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// No raw string literals here: moc misreads those with odd quotes or backslashes. Replies
// are written with ' for " instead.

using namespace zefo;

namespace {

// Both readings resolve addresses against this one base, so a cover or stream address that differs
// can only come from the reading itself.
const ApiAddresses kAddresses(QStringLiteral("https://zefo.test/api"));

// Replaces every apostrophe, so a reply cannot hold a literal one. An apostrophe after a backslash
// becomes an escaped double quote, which the row of simple escapes relies on.
QByteArray reply(const char* text) {
    return QByteArray(text).replace('\'', '"');
}

// Wraps the members into a reply with exactly one entry: 'id':'t1' becomes
// {"items":[{"id":"t1"}]}. Empty members give one empty object, not an empty list.
QByteArray track(const char* members) {
    return reply("{'items':[{") + reply(members) + "}]}";
}

// Depth counts only the brackets written here: nested("[", "]", 3) gives [[[]]]. An object placed
// around the result adds a level of its own.
QByteArray nested(const char* open, const char* close, int depth) {
    return QByteArray(open).repeated(depth) + QByteArray(close).repeated(depth);
}

// Keeps a refused text apart from a valid reply without tracks; the list is empty in both cases.
struct Mapped {
    QList<Track> tracks;
    bool refused = false;
};

// Only a syntax error counts as a refusal. Another exception passes through and fails the test
// instead of looking like agreement.
Mapped throughDocument(const QByteArray& body) {
    try {
        return {libraryTracks(parseReplyBody(body), kAddresses)};
    } catch (const JsonSyntaxError&) {
        return {{}, true};
    }
}

// Catches the same single exception type as throughDocument, so the two results can be compared
// directly.
Mapped straightFromBody(const QByteArray& body) {
    try {
        return {libraryTracksFromBody(body, kAddresses)};
    } catch (const JsonSyntaxError&) {
        return {{}, true};
    }
}

// The quotes tell a present but empty text, shown as "", from one that is absent.
QString describe(const std::optional<QString>& text) {
    return text ? QStringLiteral("\"%1\"").arg(*text) : QStringLiteral("absent");
}

// Every field, with what == hides: null against empty text and the sign of zero.
QString describe(const Track& track) {
    QStringList fields;
    for (const QString* text : {&track.id, &track.title, &track.artist}) {
        QString units;
        // Writes UTF-16 units in hex, so lone surrogates and embedded nulls stay visible in a
        // failure message: "é" reads as e9, and U+0000 as 0.
        for (QChar unit : *text)
            units += QString::number(unit.unicode(), 16) + u' ';
        fields << (text->isNull() ? QStringLiteral("null") : QStringLiteral("[%1]").arg(units));
    }
    // For artists only presence is shown, not the contents. Seventeen significant digits are
    // enough to tell any two doubles apart, and the appended sign comes from the sign bit, so -3.5
    // reads as "-3.5-" and 5 as "5+".
    fields << describe(track.album) << describe(track.albumId)
           << (track.artists ? QStringLiteral("artists") : QStringLiteral("no artists"))
           << QString::number(track.durationSeconds, 'g', 17) +
                  (std::signbit(track.durationSeconds) ? "-" : "+")
           << describe(track.coverUrl) << describe(track.streamUrl) << describe(track.source);
    return fields.join(QStringLiteral(" | "));
}

// A refusal becomes a one-entry list, so it cannot equal the empty list of a valid reply or a
// described track, which contains separators.
QStringList describe(const Mapped& mapped) {
    if (mapped.refused)
        return {QStringLiteral("refused")};
    QStringList result;
    for (const Track& track : mapped.tracks)
        result << describe(track);
    return result;
}

// Loads the likes on the test's event loop; the failure, if any, rethrown here.
QList<Track> loadLikes(const LibraryService& library) {
    QList<Track> tracks;
    std::exception_ptr failure;
    bool done = false;
    // The coroutine lambda captures nothing and gets its state as parameters: captures would live
    // in the closure, a temporary that is gone after this statement, while the coroutine may still
    // be suspended. Discarding the returned task does not cancel it.
    [](const LibraryService& library, QList<Track>& tracks, std::exception_ptr& failure,
       bool& done) -> QCoro::Task<> {
        try {
            tracks = co_await library.likes();
        } catch (...) {
            // Nobody awaits the task, so an exception leaving the coroutine would never reach the
            // test. It is stored and carried over by hand.
            failure = std::current_exception();
        }
        // Set last, on success and on failure alike, so the waiting code finds either the tracks
        // or the exception already in place.
        done = true;
    }(library, tracks, failure, done);
    // Waiting this way keeps processing events, without which the network reply would never arrive
    // and the coroutine would never resume.
    if (!QTest::qWaitFor([&done] { return done; }, 10000))
        throw std::runtime_error("the likes did not load in time");
    if (failure)
        std::rethrow_exception(failure);
    return tracks;
}

} // namespace

// The tests against the running service depend on the account and likes that initTestCase sets up;
// the hand-made replies need neither. Failures that have to be provoked come from a loopback
// server with prepared answers.
class LikesBodyMappingTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    // Declared before the client that receives its raw pointer. Members are destroyed in reverse
    // order, so the network outlives the client.
    std::unique_ptr<QNetworkAccessManager> network;
    std::unique_ptr<ApiClient> api;
    QString token;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        network = std::make_unique<QNetworkAccessManager>();
        api = std::make_unique<ApiClient>(ApiAddresses(service.origin()), network.get());
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
        // Likes of every kind the service stores: catalogue, imported without a stream, and
        // YouTube Music, with non-ASCII text.
        QCOMPARE(service.post("/library/likes", {{"track_id", "t0003"}}, token).status, 201);
        // Quotes in the title and a tab in the artist force escapes into the service's JSON, and
        // the duration has a fraction.
        QCOMPARE(service
                     .post("/library/likes",
                           {{"track_id", "yandex:77"},
                            {"title", QStringLiteral("Звёзды над городом \"live\"")},
                            {"artist", QStringLiteral("夜に駆ける, Mira\tVale")},
                            {"duration", 187.25},
                            {"source", "yandex"}},
                           token)
                     .status,
                 201);
        // The emoji lies outside the basic plane and takes two UTF-16 units, and the title holds
        // one real backslash. No duration is sent.
        QCOMPARE(service
                     .post("/library/likes",
                           {{"track_id", "ytmusic:abcdefghijk"},
                            {"title", QStringLiteral("Emoji 😀 \\ slash")},
                            {"artist", "X"},
                            {"stream_url", "https://cdn.example/a.mp3"},
                            {"source", "ytmusic"}},
                           token)
                     .status,
                 201);
    }

    void bothReadingsAgree_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: the text is refused
        // The name goes through "%s" because addRow expects a printf format as its first argument.
        const auto row = [](const char* name, const QByteArray& body, int count) {
            QTest::addRow("%s", name) << body << count;
        };
        // Shapes of the reply.
        row("empty body", "", 0);
        row("empty object", "{}", 0);
        row("empty items", reply("{'items':[]}"), 0);
        // Valid JSON of the wrong shape is an empty list, not a refusal. This holds for the
        // following rows with a wrong type in items or at the top level too.
        row("items null", reply("{'items':null}"), 0);
        row("items an object", reply("{'items':{'id':'t1'}}"), 0);
        row("items a text", reply("{'items':'t1'}"), 0);
        row("top-level array", reply("[{'id':'t1'}]"), 0);
        row("top-level number", "5", 0);
        row("top-level null", "null", 0);
        // Of seven entries only the last counts. The object inside the nested array is not an
        // entry of the list, so it must not be picked up.
        row("entries that are not objects",
            reply("{'items':[1,'a',null,true,[],[{'id':'x'}],{'id':'t1'}]}"), 1);
        row("unknown members before and after",
            reply("{'total':2,'meta':{'a':[1,{'b':null}]},'items':[{'id':'a'},{'id':'b'}],"
                  "'next':null}"),
            2);
        // The second list replaces the first. A reader that appended tracks as it met them would
        // return one here instead of none.
        row("items twice: the last counts", reply("{'items':[{'id':'a'}],'items':[]}"), 0);
        row("items twice: the last list counts",
            reply("{'items':[],'items':[{'id':'a'},{'id':'b'}]}"), 2);
        row("whitespace everywhere",
            reply(" \r\n{ 'items' :\t[ { 'id' : 'a' , 'duration' : 3 } ] }\n"), 1);
        // Members.
        row("complete track",
            track("'id':'t1','title':'Night Drive','artist':'Lantern Hall','album':'Nights',"
                  "'duration':212.5,'cover_url':'https://c/1.jpg',"
                  "'stream_path':'/media/tracks/t1/source','source':'local'"),
            1);
        row("no members", track(""), 1);
        row("only an id", track("'id':'t1'"), 1);
        // Null or wrongly typed members do not drop the entry: the count stays 1 here and in the
        // next rows, and the fields must match the document reading.
        row("every member null",
            track("'id':null,'title':null,'artist':null,'album':null,'duration':null,"
                  "'cover_url':null,'stream_path':null,'source':null"),
            1);
        row("every member a number",
            track("'id':1,'title':2,'artist':3,'album':4,'duration':5,'cover_url':6,"
                  "'stream_path':7,'source':8"),
            1);
        row("every member a container",
            track("'id':{},'title':[],'artist':{'a':1},'album':['x'],'duration':[1],"
                  "'cover_url':{'u':'v'},'stream_path':['/p'],'source':{}"),
            1);
        row("every member a boolean",
            track("'id':true,'title':false,'artist':true,'album':false,'duration':true,"
                  "'cover_url':true,'stream_path':false,'source':true"),
            1);
        row("duration as text", track("'id':'a','duration':'200'"), 1);
        row("empty texts", track("'id':'','title':'','album':'','stream_path':'','source':''"), 1);
        row("stream path absolute", track("'stream_path':'https://cdn/x.mp3'"), 1);
        row("stream path relative", track("'stream_path':'media/x'"), 1);
        // The escapes spell id, title and cover_url, so names have to be compared after
        // unescaping, not as raw bytes.
        row("member names with escapes",
            track("'\\u0069d':'a','titl\\u0065':'T','cover\\u005furl':'c'"), 1);
        row("repeated member: the last counts", track("'id':'a','title':'one','title':'two'"), 1);
        // A later value of the wrong type still counts as the last one, so the straight reading
        // may not simply keep the earlier "A" or 3 unless the document does.
        row("repeated member: a wrong type last",
            track("'album':'A','album':5,'duration':3,'duration':'x'"), 1);
        row("unknown nested values",
            track("'id':'a','extra':{'deep':[[[{'x':[1,2,{'y':'\\u00e9'}]}]]]},'more':[true,null]"),
            1);
        row("member names that only start like a field",
            track("'ids':'x','titles':'y','duration_seconds':4,'source ':'z'"), 1);
        // Numbers.
        row("integral duration", track("'duration':200"), 1);
        // Negative and positive zero compare equal, so only the sign that describe adds can reveal
        // a difference here.
        row("negative zero", track("'duration':-0"), 1);
        row("negative zero fraction", track("'duration':-0.0"), 1);
        row("negative duration", track("'duration':-3.5"), 1);
        row("exponent", track("'duration':1.5E2"), 1);
        row("beyond 64 bits", track("'duration':123456789012345678901234567890"), 1);
        // This is 2^53 + 1, which a double cannot hold; the nearest even choice is
        // 9007199254740992.
        row("beyond 2^53", track("'duration':9007199254740993"), 1);
        row("largest double", track("'duration':1.7976931348623157e308"), 1);
        row("smallest subnormal", track("'duration':4.9e-324"), 1);
        row("overflowing duration", track("'duration':1e400"), -1);
        // Values of unknown members are checked too, not just skipped: a number out of range there
        // refuses the whole reply.
        row("overflowing unknown member", track("'id':'a','x':[-1e400]"), -1);
        // A nonzero number too small for a double is refused rather than rounded to zero, while
        // the smallest subnormal above is still accepted.
        row("underflowing duration", track("'duration':1e-400"), -1);
        // Text.
        row("unicode escapes", track("'title':'caf\\u00e9 \\u4E2D\\u0000'"), 1);
        row("surrogate pair", track("'title':'\\uD83D\\uDE00'"), 1);
        // An unpaired surrogate written as an escape is accepted, unlike the same code point
        // encoded as raw bytes, which a later row refuses as invalid UTF-8.
        row("lone high surrogate", track("'title':'a\\uD800b'"), 1);
        row("lone low surrogate", track("'artist':'\\uDC00'"), 1);
        row("reversed pair", track("'title':'\\uDE00\\uD83D'"), 1);
        row("every simple escape", track("'title':'\\'\\\\\\/\\b\\f\\n\\r\\t'"), 1);
        row("raw UTF-8",
            track("'title':'\xD0\x97\xD0\xB2\xD1\x91\xD0\xB7\xD0\xB4\xD1\x8B \xF0\x9F\x98\x80'"),
            1);
        row("noncharacter", track("'title':'\xEF\xBF\xBE'"), 1);
        // Broken text: both refuse it.
        row("truncated", reply("{'items':[{'id':'a'"), -1);
        row("truncated inside a string", reply("{'items':[{'id':'a"), -1);
        row("trailing garbage", reply("{'items':[]}x"), -1);
        row("two values", reply("{'items':[]} {}"), -1);
        row("missing comma", track("'id':'a' 'title':'b'"), -1);
        row("trailing comma", reply("{'items':[{'id':'a'},]}"), -1);
        // C0 AF is an overlong form of the slash, which UTF-8 forbids.
        row("invalid UTF-8", track("'title':'\xC0\xAF'"), -1);
        row("invalid UTF-8 in an unknown member", track("'x':'\xED\xA0\x80'"), -1);
        row("truncated \\u escape", track("'title':'\\u12'"), -1);
        row("leading zero", track("'duration':01"), -1);
        row("lone minus", track("'duration':-"), -1);
        row("byte order mark", "\xEF\xBB\xBF" + reply("{'items':[]}"), -1);
        // Differs from the empty body in the first row, which reads as no tracks.
        row("whitespace only", " \n", -1);
        // The outer object counts as a level: 1 + 1023 arrays make 1024, the deepest accepted. The
        // next row reaches 1025 and is refused.
        row("deepest nesting allowed", reply("{'items':[],'x':") + nested("[", "]", 1023) + "}", 0);
        row("nested too deep", reply("{'items':[],'x':") + nested("[", "]", 1024) + "}", -1);
    }
    void bothReadingsAgree() {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        const Mapped expected = throughDocument(body);
        const Mapped actual = straightFromBody(body);
        // Compared first because it sees more than == and prints a readable difference, including
        // which side refused.
        QCOMPARE(describe(actual), describe(expected));
        QCOMPARE(actual.tracks, expected.tracks);
        // Agreement alone would also pass if both readings lost the same entry, so the result is
        // held against a fixed count, with -1 for a refusal.
        QCOMPARE(actual.refused ? -1 : int(actual.tracks.size()), count);
    }

    // Text QJsonDocument lets through although it is not JSON: the strict reading refuses it.
    void notJsonIsRefusedEvenWhereQtTakesIt_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("unknown escape") << track("'title':'\\q'");
        QTest::addRow("raw tab in a string") << track("'title':'a\tb'");
        QTest::addRow("fraction without integer") << track("'duration':.5");
        QTest::addRow("fraction without digits") << track("'duration':1.");
    }
    void notJsonIsRefusedEvenWhereQtTakesIt() {
        QFETCH(QByteArray, body);
        // Confirms the premise first: should the document reading begin to refuse one of these
        // texts, the row fails here and no longer shows a difference.
        QVERIFY(!throughDocument(body).refused);
        QVERIFY(straightFromBody(body).refused);
    }

    void theServiceReplyReadsAlike() {
        const ServiceReply likes = service.get("/library/likes", token);
        QCOMPARE(likes.status, 200);
        const Mapped expected = throughDocument(likes.body);
        // At least the three likes added in initTestCase; the account may hold others. Without
        // this check two empty lists would pass as agreement.
        QVERIFY(expected.tracks.size() >= 3);
        QCOMPARE(describe(straightFromBody(likes.body)), describe(expected));
    }

    void libraryServiceReadsLikesFromTheBody() {
        ServiceAccess access(*api, [this] { return token; });
        // The temporary service lives until the end of this full statement, and so through the
        // whole wait inside loadLikes.
        const QList<Track> likes = loadLikes(LibraryService(access));
        const ApiAddresses addresses(service.origin());
        // Two fetches a second apart sign their YouTube Music links with different expiries.
        const auto withoutSignatures = [](QList<Track> tracks) {
            // Keeps what stands before the first question mark: "/a?x=1" becomes "/a". Only the
            // stream address is cut; other fields are compared whole.
            for (Track& track : tracks)
                if (track.streamUrl)
                    track.streamUrl = track.streamUrl->section(QLatin1Char('?'), 0, 0);
            return tracks;
        };
        QCOMPARE(
            withoutSignatures(likes),
            withoutSignatures(libraryTracks(service.get("/library/likes", token).json, addresses)));
        QVERIFY(std::any_of(likes.cbegin(), likes.cend(), [](const Track& t) {
            return t.title == QStringLiteral("Звёзды над городом \"live\"");
        }));
    }

    void libraryServiceLikesFailAsBefore() {
        LoopbackHttpServer server;
        QNetworkAccessManager loopbackNetwork;
        ApiClient client(ApiAddresses(server.origin()), &loopbackNetwork);
        ServiceAccess access(client, [] { return QStringLiteral("tok"); });
        const LibraryService library(access);
        // Set up before the first request, so its count covers all the answers below.
        QSignalSpy broadcasts(&client, &ApiClient::accessChanged);

        server.answer("/library/likes", {200, reply("{'items':[{'id':'a'")});
        QVERIFY_THROWS_EXCEPTION(JsonSyntaxError, loadLikes(library));
        // The status does not decide alone: a 502 whose body is not JSON surfaces as a syntax
        // error, not as an ApiError.
        server.answer("/library/likes", {502, "<html>Bad gateway</html>", "text/html"});
        QVERIFY_THROWS_EXCEPTION(JsonSyntaxError, loadLikes(library));
        QCOMPARE(broadcasts.count(), 0);

        server.answer("/library/likes",
                      {401, reply("{'error':'unauthorized','message':'Sign in again'}")});
        try {
            loadLikes(library);
            QFAIL("no error");
        } catch (const ApiError& error) {
            // With a readable JSON body the same call reports an ApiError carrying the HTTP status
            // and the message from the body.
            QCOMPARE(error.status(), 401);
            QCOMPARE(error.message(), QStringLiteral("Sign in again"));
        }
        // The count is cumulative and was zero before the 401, so exactly that answer announced a
        // change of access.
        QCOMPARE(broadcasts.count(), 1);

        // A reply without a body is a success with no likes, in line with the empty body row
        // above.
        server.answer("/library/likes", {204, ""});
        QCOMPARE(loadLikes(library), QList<Track>());
    }
};

// Supplies the application object that the event loop and the network classes need.
QTEST_MAIN(LikesBodyMappingTest)
#include "LikesBodyMappingTest.moc"
