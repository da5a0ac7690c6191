// The Discord presence bridge against a fake Discord on a real Unix socket: the bytes on the
// wire, where the socket is looked for, a Discord that is silent, broken or not Discord at
// all, the rate Discord accepts, and a Discord that restarts.
#include "FakeDiscord.h"
#include "host/HostBridge.h"
#include "host/commands/DiscordActivity.h"
#include "host/commands/DiscordCommands.h"
#include "host/commands/DiscordIpc.h"
#include "host/commands/DiscordPresence.h"
#include "host/platform/DiscordIpcEndpoints.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <mutex>

using namespace zefo;
using namespace zefo::host;
using namespace std::chrono_literals;

namespace {

// A fixed clock makes the timestamps predictable: a track at 50 s of 200 s started at 1759999950
// and ends at 1760000150.
constexpr qint64 kNow = 1760000000;
const QString kAppId = QStringLiteral("1390000000000000000");

// What the bridge writes to the diagnostic log, from whichever thread.
struct LogCapture {
    // Guards lines, which the bridge's thread may append to while the test reads or clears them.
    static inline std::mutex lock;
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;

    // Call it before a bridge exists: the handler forwards to previous, which is set only once
    // qInstallMessageHandler has returned.
    static void install() {
        QLoggingCategory::setFilterRules(QStringLiteral("zefo.host.discord.debug=true"));
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                // Only this category is kept, but each message still goes on to the previous
                // handler, so the test's normal output is unchanged.
                if (context.category && QByteArray(context.category) == "zefo.host.discord") {
                    const std::lock_guard guard(lock);
                    lines << message;
                }
                previous(type, context, message);
            });
    }
    static QString all() {
        const std::lock_guard guard(lock);
        return lines.join(u'\n');
    }
    static void clear() {
        const std::lock_guard guard(lock);
        lines.clear();
    }
};

// The arguments as the web side would pass them in JSON. The defaults describe a playing track
// with a length and no cover, so a test names only what it changes.
QJsonObject trackArg(const QString& title, bool playing = true, int position = 50) {
    return {{"title", title},           {"artist", "Artist"},           {"album", "Album"},
            {"duration_seconds", 200},  {"position_seconds", position}, {"is_playing", playing},
            {"cover_url", QJsonValue()}};
}

// Until the bridge has nothing left to do, with the test's event loop (and so the fake
// Discord) running meanwhile.
bool idle(DiscordPresence& presence, std::chrono::milliseconds timeout) {
    // Asks with a zero wait and lets qWaitFor process events between the questions. Passing the
    // whole timeout to waitUntilIdle would block this thread, and the fake Discord, which lives on
    // it, could not answer the handshake.
    return QTest::qWaitFor([&presence] { return presence.waitUntilIdle(0ms); },
                           int(timeout.count()));
}

// For tests that call DiscordPresence::set directly; the track goes through the same JSON reader
// as in the activity test.
PresenceTrack presenceTrack(const QString& title) {
    return readPresenceTrack(trackArg(title), QStringLiteral("test"));
}

} // namespace

// Each test, and each data row, starts with a new folder, and so a new socket path, and an empty
// log. Log checks therefore see only what was written since init. Most of the waiting is done with
// QTRY macros or idle(), because the fake Discord needs this thread's event loop to accept and
// read.
class TestDiscordBridge : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString socketPath_;

    // A bridge on the socket of this test's directory, with a short rate window unless told.
    DiscordPresence::Options options(std::chrono::milliseconds window = 200ms) const {
        DiscordPresence::Options o;
        const QString path = socketPath_;
        // Captures a copy of the path, not the test object, so the function shares no state with
        // the test if the bridge calls it on another thread.
        o.endpoints = [path] { return QStringList{path}; };
        o.nowSeconds = [] { return kNow; };
        o.window = window;
        return o;
    }

private Q_SLOTS:
    void initTestCase() { LogCapture::install(); }
    void init() {
        // Short, so that every socket path stays within the Unix limit.
        dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zd-XXXXXX"));
        QVERIFY(dir_->isValid());
        socketPath_ = dir_->filePath(QStringLiteral("discord-ipc-0"));
        LogCapture::clear();
    }

    void activityObject_data() {
        QTest::addColumn<QJsonObject>("track");
        QTest::addColumn<QByteArray>("activity");
        const QJsonObject playing = trackArg("Song");
        // Copies the playing track and replaces one key, so each row differs from the first in a
        // single field.
        auto with = [&playing](const char* key, const QJsonValue& value) {
            QJsonObject track = playing;
            track.insert(QLatin1String(key), value);
            return track;
        };
        // The expected text is put together in alphabetical key order, because QJsonObject keeps
        // its keys sorted: assets, details, state, status_display_type, timestamps, type. That
        // makes a byte comparison possible.
        const QByteArray plainAssets = R"({"large_image":"zefo","large_text":"Album"})";
        const QByteArray tail = R"(,"details":"Song","state":"Artist","status_display_type":2)";
        // From kNow and the default track: start is 1760000000 - 50 and end is start + 200.
        const QByteArray times = R"(,"timestamps":{"end":1760000150,"start":1759999950})";
        QTest::addRow("playing 200 s at 50 s")
            << playing << R"({"assets":)" + plainAssets + tail + times + R"(,"type":2})";
        // A paused track still has its length and position here, yet no timestamps may appear, or
        // Discord would show time running on.
        QTest::addRow("paused") << with("is_playing", false)
                                << R"({"assets":)" + plainAssets + tail + R"(,"type":2})";
        // Without a length there is no end to compute, and the start is left out as well.
        QTest::addRow("no length") << with("duration_seconds", 0)
                                   << R"({"assets":)" + plainAssets + tail + R"(,"type":2})";
        // Covers that are not https or that point at this machine. The result must equal the one
        // without a cover, since others could not load such an image.
        for (const char* cover :
             {"http://img.example/c.jpg", "file:///home/u/c.jpg", "https://localhost/c.jpg",
              "https://127.0.0.1:8787/c", "https://tauri.localhost/c"})
            QTest::addRow("cover %s", cover)
                << with("cover_url", cover)
                << R"({"assets":)" + plainAssets + tail + times + R"(,"type":2})";
        // The address is trimmed first. A usable cover takes the large image, and the program's
        // own image moves to the small one.
        QTest::addRow("usable cover, spaces around")
            << with("cover_url", "  https://img.example/c.jpg \n")
            << R"({"assets":{"large_image":"https://img.example/c.jpg","large_text":"Album",)"
               R"("small_image":"zefo","small_text":"ZEFO"})" +
                   tail + times + R"(,"type":2})";
        // Null, empty and blank albums all fall back to ZEFO as the large text. The argument of
        // toString only names the row for the null value.
        for (const QJsonValue& album : {QJsonValue(), QJsonValue(""), QJsonValue("   ")})
            QTest::addRow("album %s", qPrintable(album.toString("null")))
                << with("album", album)
                << R"({"assets":{"large_image":"zefo","large_text":"ZEFO"})" + tail + times +
                       R"(,"type":2})";
        // The quote and the control character must come out escaped, so the title cannot end its
        // string early; the angle brackets pass unchanged.
        QTest::addRow("hostile text is kept as text")
            << with("title", "\"}\u0001<b>")
            << R"({"assets":)" + plainAssets +
                   ",\"details\":\"\\\"}\\u0001<b>\",\"state\":\"Artist\",\"status_display_type\":"
                   "2" +
                   times + R"(,"type":2})";
    }
    void activityObject() {
        QFETCH(QJsonObject, track);
        QFETCH(QByteArray, activity);
        const QJsonObject made = discordActivity(readPresenceTrack(track, "test"), kNow);
        QCOMPARE(QJsonDocument(made).toJson(QJsonDocument::Compact), activity);
    }

    void framesOnTheWire() {
        FakeDiscord discord(socketPath_);
        QVERIFY(discord.listen());
        HostBridge bridge;
        DiscordPresence presence(options());
        registerDiscordCommands(bridge, presence);

        QVERIFY(bridge.invoke("discord_presence_clear", {}).ok); // before any set: nothing
        QVERIFY(bridge.invoke("discord_presence_set", {{"appId", " \t"}, {"track", trackArg("x")}})
                    .ok); // blank id: nothing
        QVERIFY(idle(presence, 5s));
        // The fake counts a connection only when its event loop accepts it. Without this pause an
        // unwanted connection could go unnoticed and the zero below would prove nothing.
        QTest::qWait(50);
        QCOMPARE(discord.connections(), 0);

        QVERIFY(bridge
                    .invoke("discord_presence_set",
                            {{"appId", " " + kAppId + " "}, {"track", trackArg("Song")}})
                    .ok);
        QVERIFY(idle(presence, 5s)); // or the clear would stand for both
        QVERIFY(bridge.invoke("discord_presence_clear", {}).ok);
        // The handshake, the activity and the clear. The spaces around the id must be gone, as the
        // check of frame 0 shows.
        QTRY_COMPARE(discord.frames.size(), 3);
        QVERIFY(bridge
                    .invoke("discord_presence_set",
                            {{"appId", kAppId}, {"track", trackArg("Other", false)}})
                    .ok);
        QTRY_COMPARE(discord.frames.size(), 4);
        QCOMPARE(discord.connections(), 1); // same id: one connection, one handshake

        QVERIFY(bridge
                    .invoke("discord_presence_set",
                            {{"appId", "1400000000000000000"}, {"track", trackArg("New id")}})
                    .ok);
        // The new id adds three frames to the four: a close on the old connection, then a
        // handshake and an activity on the new one.
        QTRY_COMPARE(discord.frames.size(), 7);

        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
        static const QRegularExpression v4(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        QStringList nonces;
        // The nonce differs in each run, so it is read from the frame, checked for its form and
        // put back into the expected bytes. The rest, the length in the header included, must then
        // match exactly. A failed check here returns from the lambda only; the test goes on but is
        // marked as failed.
        auto expectActivity = [&](int index, const QByteArray& activity) {
            const FakeDiscord::Frame& f = discord.frames.at(index);
            const QString nonce = f.json().value("nonce").toString();
            QVERIFY2(v4.match(nonce).hasMatch(), qPrintable(nonce));
            nonces << nonce;
            QCOMPARE(f.raw,
                     FakeDiscord::frame(1, R"({"args":{"activity":)" + activity + R"(,"pid":)" +
                                               pid + R"(},"cmd":"SET_ACTIVITY","nonce":")" +
                                               nonce.toLatin1() + R"("})"));
        };
        QCOMPARE(discord.frames.at(0).raw,
                 FakeDiscord::frame(0, R"({"client_id":"1390000000000000000","v":1})"));
        expectActivity(1, R"({"assets":{"large_image":"zefo","large_text":"Album"},)"
                          R"("details":"Song","state":"Artist","status_display_type":2,)"
                          R"("timestamps":{"end":1760000150,"start":1759999950},"type":2})");
        // A clear is an ordinary SET_ACTIVITY command whose activity is null, with the pid still
        // present.
        expectActivity(2, "null");
        expectActivity(3, R"({"assets":{"large_image":"zefo","large_text":"Album"},)"
                          R"("details":"Other","state":"Artist","status_display_type":2,)"
                          R"("type":2})");
        // Another id: the first connection is closed before the new handshake.
        QCOMPARE(discord.frames.at(4).raw, FakeDiscord::frame(2, "{}"));
        QCOMPARE(discord.frames.at(4).connection, 1);
        QCOMPARE(discord.frames.at(5).raw,
                 FakeDiscord::frame(0, R"({"client_id":"1400000000000000000","v":1})"));
        QCOMPARE(discord.frames.at(5).connection, 2);
        QCOMPARE(discord.frames.at(6).json()["args"]["activity"]["details"].toString(),
                 QString("New id"));
        nonces << discord.frames.at(6).json().value("nonce").toString();
        nonces.removeDuplicates();
        // Three nonces were gathered by expectActivity and one from frame 6; a repeated one would
        // leave fewer than four.
        QCOMPARE(nonces.size(), 4); // fresh every time
    }

    void socketLocations_data() {
        QTest::addColumn<QString>("socket"); // under the test's directory
        QTest::addColumn<bool>("withRuntimeDir");
        QTest::addRow("runtime dir") << "run/discord-ipc-0" << true;
        QTest::addRow("flatpak") << "run/app/com.discordapp.Discord/discord-ipc-0" << true;
        QTest::addRow("snap") << "run/snap.discord/discord-ipc-0" << true;
        QTest::addRow("index 3") << "run/discord-ipc-3" << true;
        // With the runtime variable unset, TMPDIR has to be enough.
        QTest::addRow("TMPDIR, no runtime dir") << "tmp/discord-ipc-0" << false;
        // Here the runtime folder is set but holds no socket, so the search must go on to TMPDIR,
        // and there past index 0.
        QTest::addRow("flatpak under TMPDIR")
            << "tmp/app/com.discordapp.Discord/discord-ipc-1" << true;
    }
    void socketLocations() {
        QFETCH(QString, socket);
        QFETCH(bool, withRuntimeDir);
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        // A guard, because a failed check returns from the function midway and would skip a
        // clean-up written at its end.
        const auto restore = qScopeGuard([&runtimeDir] {
            qputenv("XDG_RUNTIME_DIR", runtimeDir);
            qunsetenv("TMPDIR");
        });
        if (withRuntimeDir)
            qputenv("XDG_RUNTIME_DIR", dir_->filePath("run").toUtf8());
        else
            qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", dir_->filePath("tmp").toUtf8());
        // Cleared so that TMPDIR is the only one of these three variables naming a temporary
        // folder, whatever the caller's environment holds.
        qunsetenv("TMP");
        qunsetenv("TEMP");
        const QString path = dir_->filePath(socket);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        FakeDiscord discord(path);
        QVERIFY(discord.listen());

        DiscordPresence::Options o; // the platform's own list of places
        o.window = 100ms;
        // Checked on its own first, so a failure tells a place missing from the list apart from a
        // connection that did not work. The environment must already be set by now.
        QVERIFY(discordIpcEndpoints().contains(path));
        DiscordPresence presence(o);
        presence.set(kAppId, presenceTrack("Found"));
        QTRY_COMPARE(discord.framesWith(1).size(), 1);
        QCOMPARE(discord.framesWith(1).first().json()["args"]["activity"]["details"].toString(),
                 QString("Found"));
    }

    void absentDiscord_data() {
        QTest::addColumn<bool>("plainFile");
        QTest::addColumn<QString>("log");
        QTest::addRow("nothing there")
            << false << "Discord presence unavailable: no IPC pipe found";
        QTest::addRow("a file, not a socket")
            << true << "Discord presence unavailable: cannot connect to the IPC pipe";
    }
    void absentDiscord() {
        QFETCH(bool, plainFile);
        QFETCH(QString, log);
        // The path then exists but nothing can be connected to, which must give a different log
        // line from a path that is not there.
        if (plainFile) {
            QFile file(socketPath_);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        HostBridge bridge;
        DiscordPresence presence(options());
        registerDiscordCommands(bridge, presence);
        // The command reports ok although no Discord is running: the failure shows only in the
        // log, after the worker has tried.
        QVERIFY(bridge.invoke("discord_presence_set", {{"appId", kAppId}, {"track", trackArg("x")}})
                    .ok);
        QVERIFY(idle(presence, 5s));
        QVERIFY2(LogCapture::all().contains(log), qPrintable(LogCapture::all()));

        // Discord starts after the program: the next set connects.
        QFile::remove(socketPath_);
        FakeDiscord discord(socketPath_);
        QVERIFY(discord.listen());
        QVERIFY(bridge.invoke("discord_presence_set", {{"appId", kAppId}, {"track", trackArg("y")}})
                    .ok);
        QTRY_COMPARE(discord.framesWith(1).size(), 1);
    }

    void badRepliesLeaveTheSlotEmpty_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QString>("log");
        // The bytes 0xff and 0xfe never occur in valid UTF-8, while the frame around them is well
        // formed.
        QTest::addRow("not UTF-8")
            << FakeDiscord::frame(1, "{\"a\":\"\xff\xfe\"}") << false << "reply is not UTF-8";
        QTest::addRow("not JSON") << FakeDiscord::frame(1, "READY") << false << "reply is not JSON";
        // Keeps the opcode's four bytes and replaces the length with ff ff ff 7f, which is
        // 2147483647 in little-endian order. The bridge must refuse it from the header alone, as
        // no such payload follows.
        QTest::addRow("oversized") << FakeDiscord::frame(1, "{}").left(4) + "\xff\xff\xff\x7f"
                                   << false << "cannot decode the header";
        QTest::addRow("unknown opcode")
            << FakeDiscord::frame(77, "{}") << false << "cannot decode the opcode";
        QTest::addRow("refused") << FakeDiscord::frame(2, R"({"code":4000,"message":"Invalid"})")
                                 << false << "handshake refused";
        // Twelve bytes are the 8-byte header and 4 of the 15 payload bytes it announces, so the
        // bridge is still waiting for the rest when the connection closes.
        QTest::addRow("closes mid-frame") << FakeDiscord::frame(1, R"({"evt":"READY"})").left(12)
                                          << true << "read failed: the connection closed";
        QTest::addRow("hangs up at once")
            << QByteArray() << true << "read failed: the connection closed";
        // The first four bytes, "HTTP", are read as a little-endian opcode, 0x50545448, so the
        // answer fails there before its length matters.
        QTest::addRow("not Discord at all")
            << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << true << "cannot decode the opcode";
    }
    void badRepliesLeaveTheSlotEmpty() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, hangUp);
        QFETCH(QString, log);
        FakeDiscord discord(socketPath_);
        discord.handshakeReply = [reply] { return reply; };
        discord.hangUpAfterReply = hangUp;
        QVERIFY(discord.listen());
        HostBridge bridge;
        DiscordPresence presence(options());
        registerDiscordCommands(bridge, presence);

        QVERIFY(bridge.invoke("discord_presence_set", {{"appId", kAppId}, {"track", trackArg("x")}})
                    .ok);
        QTRY_VERIFY2(LogCapture::all().contains("Discord presence unavailable: " + log),
                     qPrintable(LogCapture::all()));
        QVERIFY(idle(presence, 5s));
        // No activity may be sent after a failed handshake, whatever the reason for the failure.
        QCOMPARE(discord.framesWith(1).size(), 0);

        // The slot was left empty: a clear sends nothing, the next set connects afresh.
        QVERIFY(bridge.invoke("discord_presence_clear", {}).ok);
        QVERIFY(idle(presence, 5s));
        // Still the first connection: clearing an empty slot must not open another one just to
        // send null.
        QCOMPARE(discord.connections(), 1);
        // The fake calls handshakeReply at each handshake, so the change takes effect on the next
        // connection without a restart.
        discord.handshakeReply = [] { return FakeDiscord::ready(); };
        discord.hangUpAfterReply = false;
        QVERIFY(bridge.invoke("discord_presence_set", {{"appId", kAppId}, {"track", trackArg("y")}})
                    .ok);
        QTRY_COMPARE(discord.framesWith(1).size(), 1);
        // Number 2 proves that a new connection was made and that the failed one was not used
        // again.
        QCOMPARE(discord.framesWith(1).first().connection, 2);
    }

    void silentDiscordNeverStallsTheWindow() {
        FakeDiscord discord(socketPath_);
        discord.handshakeReply = [] { return QByteArray(); };
        QVERIFY(discord.listen());
        HostBridge bridge;
        DiscordPresence::Options o = options();
        // Long enough that a wait on the window's thread would stand out clearly against the
        // limits of 50 ms and 200 ms below.
        o.timeout = 2s;
        DiscordPresence presence(o);
        registerDiscordCommands(bridge, presence);

        // The window's frames: a tick every 10 ms, and the longest gap between two.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer frames;
        frames.setInterval(10);
        // restart() returns the time since the last tick and begins the next measurement. If this
        // thread were blocked, no tick could fire and the gap would grow by the length of the
        // block.
        connect(&frames, &QTimer::timeout, this,
                [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        sinceTick.start();
        frames.start();

        QElapsedTimer call;
        call.start();
        for (int i = 0; i < 3; ++i)
            QVERIFY(bridge
                        .invoke("discord_presence_set",
                                {{"appId", kAppId}, {"track", trackArg(QString::number(i))}})
                        .ok);
        // Covers all three calls together. Had one of them waited for the handshake, it alone
        // would have taken about 2 s.
        QVERIFY(call.elapsed() < 50);
        // The 6 s leave room for the 2 s time-out to pass, even if a second attempt follows the
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(
            LogCapture::all().contains("Discord presence unavailable: read failed: no reply"),
            6000);
        frames.stop();
        QVERIFY2(longestGap < 200, qPrintable(QString::number(longestGap)));
        // Only the first set the worker took and the newest after it were tried: never three
        // waits for the same silent Discord.
        QVERIFY(idle(presence, 5s));
        // Opcode 0 is the handshake, so this counts the attempts. The set in the middle may be
        // replaced by the newest before the worker gets to it.
        QVERIFY(discord.framesWith(0).size() <= 2);
    }

    void burstIsCoalescedWithinTheRate() {
        FakeDiscord discord(socketPath_);
        QVERIFY(discord.listen());
        HostBridge bridge;
        // About as long as the burst itself, 20 steps of 100 ms, so the limit is at work while
        // tracks are still changing.
        constexpr auto kWindow = 2000ms;
        DiscordPresence presence(options(kWindow));
        registerDiscordCommands(bridge, presence);

        // 20 track changes in 2 seconds.
        for (int i = 1; i <= 20; ++i) {
            QVERIFY(bridge
                        .invoke("discord_presence_set",
                                {{"appId", kAppId},
                                 {"track", trackArg(QStringLiteral("Track %1").arg(i))}})
                        .ok);
            QTest::qWait(100);
        }
        // Taken from the fake's clock, the one that stamps atMs, so the two can be compared below.
        const qint64 burstEnd = discord.elapsedMs();
        QVERIFY(idle(presence, 10s));
        // Idle says the bridge has finished writing; the fake still needs a few turns of the event
        // loop to read the last frame.
        QTest::qWait(100);

        const QList<FakeDiscord::Frame> sent = discord.framesWith(1);
        QVERIFY(sent.size() >= 2);
        // Opens a window at each frame in turn and counts the frames inside it, itself included.
        // With 100 ms taken off for jitter, each window is 1900 ms long and may hold at most five.
        for (const FakeDiscord::Frame& first : sent) {
            // Arrival times jitter a little; the bridge's own spacing is the full window.
            const qint64 inWindow = std::count_if(sent.begin(), sent.end(), [&](const auto& f) {
                return f.atMs >= first.atMs && f.atMs < first.atMs + kWindow.count() - 100;
            });
            QVERIFY2(inWindow <= 5, qPrintable(QString::number(inWindow)));
        }
        // Tracks in between may be dropped, but the last one must arrive.
        QCOMPARE(sent.last().json()["args"]["activity"]["details"].toString(), QString("Track 20"));
        // The newest state shows soon after the burst, not a whole window later.
        QVERIFY2(sent.last().atMs <= burstEnd + kWindow.count() / 5 + 300,
                 qPrintable(QString::number(sent.last().atMs - burstEnd)));
    }

    void theLastStateGoesOutAtTheEnd() {
        FakeDiscord discord(socketPath_);
        QVERIFY(discord.listen());
        {
            DiscordPresence::Options o = options();
            // One frame a minute: the first activity uses up the allowance, so the clear cannot go
            // out by the normal route during this test.
            o.framesPerWindow = 1;
            o.window = 60s;
            DiscordPresence presence(o);
            presence.set(kAppId, presenceTrack("Playing"));
            QTRY_COMPARE(discord.framesWith(1).size(), 1);
            presence.clear(); // the quit's clear, held back by the rate
            QTest::qWait(100);
            QCOMPARE(discord.framesWith(1).size(), 1);
        } // the end of the process
        // Arrives well within the macro's default 5 s, far less than the 60 s window, so it was
        // the destructor that sent it and not the rate limit running out.
        QTRY_COMPARE(discord.framesWith(1).size(), 2);
        // isNull() is false for a missing key, so the frame has to carry an explicit null.
        QVERIFY(discord.framesWith(1).last().json()["args"]["activity"].isNull());
        // Unlike a change of id, which does send a close frame with opcode 2.
        QCOMPARE(discord.framesWith(2).size(), 0); // no close frame: the pipe just ends
    }

    void reconnectsAfterDiscordRestarts() {
        HostBridge bridge;
        // Outlives the first fake on purpose, so it still holds the old connection when the second
        // one starts.
        DiscordPresence presence(options());
        registerDiscordCommands(bridge, presence);
        {
            FakeDiscord discord(socketPath_);
            QVERIFY(discord.listen());
            QVERIFY(bridge
                        .invoke("discord_presence_set",
                                {{"appId", kAppId}, {"track", trackArg("Before")}})
                        .ok);
            QTRY_COMPARE(discord.framesWith(1).size(), 1);
            // Aborts the connection and removes the socket file, leaving the bridge with a dead
            // peer it has not been told about by any command.
            discord.stop();
        }
        QTest::qWait(50);
        FakeDiscord restarted(socketPath_);
        QVERIFY(restarted.listen());
        QVERIFY(
            bridge.invoke("discord_presence_set", {{"appId", kAppId}, {"track", trackArg("After")}})
                .ok);
        // A single set is enough: after the write on the old connection fails, the same track goes
        // out over a new one.
        QTRY_COMPARE(restarted.framesWith(1).size(), 1);
        QCOMPARE(restarted.framesWith(0).size(), 1);
        QCOMPARE(restarted.framesWith(1).first().json()["args"]["activity"]["details"].toString(),
                 QString("After"));
        // Shows that the old connection was really tried and failed, so the test covers recovery
        // and not just a first connect.
        QVERIFY2(LogCapture::all().contains("Failed to set Discord activity: "),
                 qPrintable(LogCapture::all()));
    }
};

QTEST_GUILESS_MAIN(TestDiscordBridge)
#include "tst_discord_bridge.moc"
