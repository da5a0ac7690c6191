// The host's updater against the substitute service serving release archives made and signed
// with the real minisign: the feed, the version rules, the signed download with its progress,
// the install into a private per-user folder and what every kind of bad input leaves behind.
#include "UpdateFixture.h"
#include "UpdateRelay.h"
#include "platform/SelfInstall.h"
#include "update/MinisignVerify.h"
#include "update/SemanticVersion.h"
#include "update/Updater.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QTest>

using namespace zefo::host;

namespace {

// The outcome of an updater step: its failure text, or empty.
template <class T> QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
    // Only UpdateError is turned into text; any other exception passes through to the caller of
    // waitFor. The task is taken by value, so it lives in this coroutine's own frame until the
    // await is done. Its result is dropped, so a test that needs the value awaits the step
    // directly.
    try {
        co_await std::move(task);
        co_return QString();
    } catch (const UpdateError& error) {
        // Callers tell success from failure by the text alone, so an UpdateError with an empty
        // text would count as success here.
        co_return error.text();
    }
}

// JSON written with single quotes, for readable tables.
QByteArray json(const char* text) {
    // Every single quote is replaced, so the text itself cannot hold an apostrophe. Fragments may
    // be converted one by one and joined afterwards, as noUpdate and unusableFeeds do.
    return QByteArray(text).replace('\'', '"');
}

// Collects the events of one download in the order they arrive. The callback holds it by
// reference, so it has to outlive the download.
struct Recorded {
    QList<DownloadEvent> events;
    // Adds up all events, whatever their kind, so Started and Finished count with the chunk length
    // they carry.
    qint64 chunkSum() const {
        qint64 sum = 0;
        for (const DownloadEvent& e : events)
            sum += e.chunkLength;
        return sum;
    }
};

} // namespace

// The fixture and its signed archives are shared by all tests, while each test works in an install
// of its own name. Data-driven tests mostly take that name from the row's tag, so tags have to be
// unique across them and usable as folder names: a second install under a used name would meet the
// versions left by the first.
class UpdateInstallTest : public QObject {
    Q_OBJECT

    UpdateFixture f;
    // Shared by the updaters of all tests. As a member it outlives them, since each updater is a
    // local of its test.
    QNetworkAccessManager network;
    QString good; // 0.3.0, prehashed signature, the trusted key
    // The same version under the same trusted key in the older signature form, so installsEndToEnd
    // can run one road over both forms.
    QString goodLegacy;
    QString otherKey; // 0.3.0 signed with another key

    // The platform has to match the entry the service's feed gives, and the running version is
    // what offers are compared with. `key` names a key of the fixture; feedFailures passes
    // "missing" to get a config without a valid one.
    UpdaterConfig configFor(const ServiceFixture& service, const QString& key = "trusted") const {
        return {QUrl(service.origin() + "/updates/latest.json"), f.publicKey(key),
                UpdateFixture::kRunning, QStringLiteral("linux-x86_64")};
    }

    // For tests that call only the install step. The .invalid domain is reserved and never
    // resolves, so a request made by mistake fails instead of reaching a server.
    UpdaterConfig offlineConfig() const {
        return {QUrl("https://updates.invalid/latest.json"), f.publicKey("trusted"),
                UpdateFixture::kRunning, QStringLiteral("linux-x86_64")};
    }

    // Everything a step may leave in a per-user install besides the versions themselves.
    void verifyUntouched(const QString& name) {
        // symLinkTarget gives an absolute path even for a relative link, so the comparison holds
        // for both. A failing QCOMPARE leaves only this helper, not the test that called it, so
        // the callers have it as their last step.
        QCOMPARE(QFileInfo(f.path(name + "/current")).symLinkTarget(),
                 f.path(name + "/versions/" + UpdateFixture::kRunning));
        QCOMPARE(UpdateFixture::entries(f.path(name + "/versions")),
                 QStringList{UpdateFixture::kRunning});
        // contentMustMatch puts a file into this folder itself, so for that test an empty folder
        // means that the failed install removed the archive it was given.
        QCOMPARE(UpdateFixture::entries(f.path(name + "/downloads")), QStringList());
        // Starts the program through the link as well, because a link with the right target does
        // not yet prove that the version behind it runs.
        QCOMPARE(f.startCurrent(name), UpdateFixture::kRunning);
    }

private slots:
    // Runs once before the other tests, and Qt Test skips them if it fails. The archives made here
    // are shared, so a test that changes or consumes one has to work on a copy.
    void initTestCase() {
        QVERIFY(f.prepare());
        good = f.release("0.3.0", "trusted");
        goodLegacy = f.release("0.3.0", "trusted", /*legacy=*/true);
        otherKey = f.release("0.3.0", "other");
        QVERIFY(!good.isEmpty() && !goodLegacy.isEmpty() && !otherKey.isEmpty());
    }

    void versionsOrder_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::addRow("patch") << "0.2.26"
                               << "0.2.27";
        // Compared as text, "1.2.10" would come before "1.2.9", because '1' is less than '9'.
        QTest::addRow("numbers, not text") << "1.2.9"
                                           << "1.2.10";
        QTest::addRow("minor over patch") << "1.2.99"
                                          << "1.3.0";
        QTest::addRow("pre-release below release") << "1.3.0-beta"
                                                   << "1.3.0";
        QTest::addRow("numeric identifiers as numbers") << "1.3.0-beta.2"
                                                        << "1.3.0-beta.11";
        // A purely numeric pre-release identifier ranks below one with letters, whatever the
        // number.
        QTest::addRow("numeric below alphanumeric") << "1.3.0-1"
                                                    << "1.3.0-alpha";
        // With all shared identifiers equal, the version with more of them is the higher: alpha
        // equals alpha, then ".1" decides.
        QTest::addRow("longer pre-release above") << "1.3.0-alpha"
                                                  << "1.3.0-alpha.1";
    }
    void versionsOrder() {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        const auto a = SemanticVersion::parse(lower);
        const auto b = SemanticVersion::parse(higher);
        QVERIFY(a && b);
        QVERIFY(*a < *b);
        QVERIFY(*b > *a);
        // Build metadata takes no part in the order: 1.3.0+build.7 equals 1.3.0.
        QVERIFY(*SemanticVersion::parse(higher + "+build.7") == *b);
    }

    // Besides a wrong number of parts, leading zeros are refused both in the core ("01.2.3") and
    // in a numeric pre-release identifier ("1.2.3-01"). The version also names a folder under
    // versions, so a text such as "../1.2.3" must not pass as one.
    void notVersions_data() {
        QTest::addColumn<QString>("text");
        for (const char* text : {"", "1.2", "1.2.3.4", "v1.2.3", "01.2.3", "1.2.3-", "1.2.3-01",
                                 "1.2.3 ", "latest", "1.2.x", "1.2.3-beta..1", "../1.2.3"})
            QTest::addRow("%s", text) << QString::fromLatin1(text);
    }
    void notVersions() {
        QFETCH(QString, text);
        QVERIFY(!SemanticVersion::parse(text));
    }

    // https is allowed to any host and plain http only to the machine itself; a LAN address
    // already counts as elsewhere. A user name and password in the address rule it out even with
    // https.
    void allowedAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::addRow("https") << "https://updates.example.org/latest.json" << true;
        QTest::addRow("http on loopback") << "http://127.0.0.1:8787/x" << true;
        QTest::addRow("http on localhost") << "http://localhost:8787/x" << true;
        QTest::addRow("http elsewhere") << "http://updates.example.org/x" << false;
        QTest::addRow("http on a LAN address") << "http://192.168.1.5/x" << false;
        QTest::addRow("file") << "file:///tmp/zefo.tar.gz" << false;
        QTest::addRow("credentials in it") << "https://user:pw@example.org/x" << false;
    }
    void allowedAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(isAllowedUpdateUrl(QUrl(url)), allowed);
    }

    // Feeds that cannot be used fail with a text, before anything is downloaded.
    void unusableFeeds_data() {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QString>("failure");
        const QByteArray entry =
            json("'platforms': {'linux-x86_64': {'url': 'https://example.org/z.tar.gz', "
                 "'signature': 'untrusted comment: x'}}");
        QTest::addRow("not JSON") << QByteArray("<html>") << "not a JSON document";
        // The platform entry is complete here, so the version is the only thing wrong: "1.0" lacks
        // its third number. `entry` is a bare member without outer braces, which this row adds
        // around it.
        QTest::addRow("version not semantic")
            << QByteArray(json("{'version': '1.0', ") + entry + "}") << "is not a version: \"1.0\"";
        // The version has to be newer than the running one. For a version that is not newer the
        // feed counts as "no update" without a look at the platforms, as noUpdate shows, and this
        // failure would not appear.
        QTest::addRow("no entry for this platform")
            << QByteArray(json("{'version': '9.0.0', 'platforms': {'windows-x86_64': {}}}"))
            << "no download for linux-x86_64";
        QTest::addRow("plain http outside loopback")
            << QByteArray(json("{'version': '9.0.0', 'platforms': {'linux-x86_64': {'url': "
                               "'http://example.org/z.tar.gz', 'signature': 's'}}}"))
            << "not a secure (https) address";
        QTest::addRow("no signature")
            << QByteArray(json("{'version': '9.0.0', 'platforms': {'linux-x86_64': {'url': "
                               "'https://example.org/z.tar.gz'}}}"))
            << "gives no signature";
    }
    void unusableFeeds() {
        QFETCH(QByteArray, feed);
        QFETCH(QString, failure);
        const UpdaterConfig config{QUrl(), QString(), UpdateFixture::kRunning, "linux-x86_64"};
        try {
            readUpdateFeed(feed, config);
            // Reached whenever the call returns, also when it returns no offer: an unusable feed
            // must not pass for "no update".
            QFAIL("the feed was accepted");
        } catch (const UpdateError& error) {
            QVERIFY2(error.text().contains(failure), qPrintable(error.text()));
        }
    }

    // 204, the running version and an older one: no update.
    void noUpdate_data() {
        QTest::addColumn<QString>("offered");
        QTest::addRow("nothing offered (204)") << "";
        QTest::addRow("the running version") << UpdateFixture::kRunning;
        QTest::addRow("an older version") << "0.2.3";
    }
    void noUpdate() {
        QFETCH(QString, offered);
        ServiceFixture service;
        QVERIFY(UpdateFixture::serve(service, offered, good));
        const QString program = f.makeInstall(QTest::currentDataTag());
        // Declared before the updater that is given it, and therefore destroyed after it.
        auto install = SelfInstall::forProgram(program);
        UpdaterConfig config = configFor(service);
        Updater updater(config, *install, network);
        QCOMPARE(QCoro::waitFor(updater.check()).has_value(), false);
        // Also from a feed that does not look at the version the caller sends.
        if (!offered.isEmpty()) {
            // The service may choose its answer by the version in the request, so the same offer
            // is also read straight from a feed's bytes. The empty platforms object is no error
            // here, because the version is not newer than the running one.
            const QByteArray feed =
                json("{'version': '") + offered.toUtf8() + json("', 'platforms': {}}");
            QCOMPARE(readUpdateFeed(feed, config).has_value(), false);
        }
    }

    void feedFailures_data() {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("failure");
        QTest::addRow("status 404") << "/updates/nothing.json"
                                    << "trusted"
                                    << "status 404";
        QTest::addRow("no key configured") << "/updates/latest.json"
                                           << "missing"
                                           << "No valid update key";
        // Plain http to loopback passes the address rule, so this row gets as far as connecting
        // and fails there.
        QTest::addRow("unreachable") << "http://127.0.0.1:1/updates/latest.json"
                                     << "trusted"
                                     << "unreachable";
        QTest::addRow("plain http outside loopback") << "http://example.org/latest.json"
                                                     << "trusted"
                                                     << "not a secure (https) address";
    }
    void feedFailures() {
        QFETCH(QString, feed);
        QFETCH(QString, key);
        QFETCH(QString, failure);
        ServiceFixture service;
        // A good 0.3.0 is served in every row, so the failure comes only from the feed address or
        // the key that the row changes.
        QVERIFY(UpdateFixture::serve(service, "0.3.0", good));
        auto install = SelfInstall::forProgram(f.makeInstall(QTest::currentDataTag()));
        UpdaterConfig config = configFor(service, key);
        // A row's feed starting with a slash is a path on this test's service, whose origin is
        // known only now; anything else is a full address.
        config.feed = QUrl(feed.startsWith(u'/') ? service.origin() + feed : feed);
        Updater updater(config, *install, network);
        // If the check succeeds the text is empty and does not contain the expected part, so the
        // test fails then too.
        const QString text = QCoro::waitFor(failureOf(updater.check()));
        QVERIFY2(text.contains(failure), qPrintable(text));
    }

    // The whole road for both signature forms: offered, downloaded with progress that sums to
    // the size, verified, installed beside the running version and switched to; the launcher
    // then starts the new version.
    void installsEndToEnd_data() {
        QTest::addColumn<bool>("legacy");
        QTest::addRow("prehashed signature") << false;
        QTest::addRow("legacy signature") << true;
    }
    void installsEndToEnd() {
        QFETCH(bool, legacy);
        const QString archive = legacy ? goodLegacy : good;
        ServiceFixture service;
        QVERIFY(UpdateFixture::serve(service, "0.3.0", archive));
        const QString name = QTest::currentDataTag();
        auto install = SelfInstall::forProgram(f.makeInstall(name));
        QCOMPARE(install->kind(), SelfInstall::Kind::PerUser);
        Updater updater(configFor(service), *install, network);

        const std::optional<UpdateOffer> offer = QCoro::waitFor(updater.check());
        QVERIFY(offer);
        QCOMPARE(offer->version, "0.3.0");
        QCOMPARE(offer->currentVersion, UpdateFixture::kRunning);
        // The host hands the notes on as the feed gives them, spaces and line end included; the
        // client's flow test sees the same notes trimmed.
        QCOMPARE(offer->body, "  Faster start \n");
        QVERIFY(!offer->date.isEmpty());

        // A download an earlier run did not finish goes away with the next one.
        QVERIFY(QDir().mkpath(install->downloadDirectory()));
        // The leftover belongs to another version than the one downloaded next, so it is not
        // simply overwritten. The check for an empty downloads folder below shows that it is gone.
        QFile stale(install->downloadDirectory() + "/zefo-0.2.99-x1.download");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();

        Recorded recorded;
        const QString downloaded = QCoro::waitFor(
            updater.download(*offer, [&](const DownloadEvent& e) { recorded.events << e; }));
        const qint64 size = QFileInfo(archive).size();
        // Started, at least one event with data, and Finished.
        QVERIFY(recorded.events.size() >= 3);
        QCOMPARE(recorded.events.first().kind, DownloadEvent::Kind::Started);
        QCOMPARE(recorded.events.first().contentLength, std::optional<qint64>(size));
        QCOMPARE(recorded.events.last().kind, DownloadEvent::Kind::Finished);
        QCOMPARE(recorded.chunkSum(), size);

        QCOMPARE(QCoro::waitFor(failureOf(updater.install(downloaded, offer->version))), QString());
        QCOMPARE(QFileInfo(f.path(name + "/current")).symLinkTarget(),
                 f.path(name + "/versions/0.3.0"));
        // The running version stays until the restart; nothing else is left behind.
        QCOMPARE(UpdateFixture::entries(f.path(name + "/versions")),
                 (QStringList{UpdateFixture::kRunning, "0.3.0"}));
        QCOMPARE(UpdateFixture::entries(f.path(name + "/downloads")), QStringList());
        // The whole content of the install folder is compared, so a temporary name left there by
        // the switch would show up.
        QCOMPARE(UpdateFixture::entries(f.path(name)),
                 (QStringList{"current", "downloads", "versions"}));
        // The launcher path runs through the current link, so the same path starts the new version
        // once the link is switched.
        QCOMPARE(install->launcherPath(), f.path(name + "/current/bin/zefo"));
        QCOMPARE(f.startCurrent(name), "0.3.0");
    }

    // A download that does not verify, or stops short, installs nothing.
    void badDownloads_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<int>("cutAfter"); // bytes of the answer the relay lets through; 0: all
        QTest::addColumn<QString>("failure");
        QTest::addRow("signed with another key") << otherKey << 0 << "signed with another key";
        // The relay ends the answer after 1500 bytes, so the download stops before the archive is
        // complete.
        QTest::addRow("cut short") << good << 1500 << "download";
    }
    void badDownloads() {
        QFETCH(QString, archive);
        QFETCH(int, cutAfter);
        QFETCH(QString, failure);
        // The relay is in cutting mode for every row. For 0 the limit is 1 << 30, that is
        // 1073741824 bytes, far more than the archive, so nothing is cut.
        UpdateRelay relay(UpdateRelay::Mode::CutAfter, cutAfter > 0 ? cutAfter : 1 << 30);
        ServiceFixture service;
        // The relay exists first because its origin goes into the feed as the archive's address;
        // the service's own address is set as its upstream afterwards. The feed itself is read
        // directly from the service, so the cut touches only the archive.
        QVERIFY(UpdateFixture::serve(service, "0.3.0", archive, relay.origin()));
        relay.setUpstream(service.baseUrl());
        const QString name = QTest::currentDataTag();
        auto install = SelfInstall::forProgram(f.makeInstall(name));
        Updater updater(configFor(service), *install, network);
        const std::optional<UpdateOffer> offer = QCoro::waitFor(updater.check());
        QVERIFY(offer);
        // Makes sure the archive really comes through the relay; otherwise the "cut short" row
        // would test an uncut download.
        QVERIFY(offer->url.toString().startsWith(relay.origin()));
        const QString text =
            QCoro::waitFor(failureOf(updater.download(*offer, [](const DownloadEvent&) {})));
        QVERIFY2(text.contains(failure, Qt::CaseInsensitive), qPrintable(text));
        verifyUntouched(name);
    }

    // The signature of one archive does not pass for another one under its name.
    void swappedArchiveIsRefused() {
        const QString dir = f.path("swapped");
        QVERIFY(QDir().mkpath(dir));
        // Archives of the same program built within one second are identical bytes, so the
        // other archive is the signed one with a byte more.
        QVERIFY(QFile::copy(good, dir + "/zefo-0.3.0-linux-x86_64.tar.gz"));
        QFile swapped(dir + "/zefo-0.3.0-linux-x86_64.tar.gz");
        QVERIFY(swapped.open(QIODevice::Append));
        // The length has to be given: without it the text would end at its first zero byte and
        // nothing would be written.
        QVERIFY(swapped.write("\0", 1) == 1);
        swapped.close();
        QVERIFY(QFile::copy(good + ".minisig", dir + "/zefo-0.3.0-linux-x86_64.tar.gz.minisig"));
        ServiceFixture service;
        QVERIFY(UpdateFixture::serve(service, "0.3.0", dir + "/zefo-0.3.0-linux-x86_64.tar.gz"));
        auto install = SelfInstall::forProgram(f.makeInstall("swapped-install"));
        Updater updater(configFor(service), *install, network);
        const auto offer = QCoro::waitFor(updater.check());
        QVERIFY(offer);
        const QString text =
            QCoro::waitFor(failureOf(updater.download(*offer, [](const DownloadEvent&) {})));
        // The key is the right one and only the content differs, so the text must be this one and
        // not the one about another key.
        QCOMPARE(text, "The update's signature does not match the download");
        verifyUntouched("swapped-install");
    }

    // Signed archives whose content is not the offered version: the unpacked files are
    // dropped and the running version stays the current one and starts.
    void contentMustMatch_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("failure");
        QTest::addRow("another version inside") << "version"
                                                << "does not hold ZEFO 0.3.0";
        QTest::addRow("no program inside") << "program"
                                           << "does not hold ZEFO 0.3.0";
        QTest::addRow("not an archive") << "garbage"
                                        << "could not be unpacked";
        QTest::addRow("a link out of the install") << "link"
                                                   << "does not hold ZEFO 0.3.0";
    }
    void contentMustMatch() {
        QFETCH(QString, content);
        QFETCH(QString, failure);
        const QString name = QTest::currentDataTag();
        // The folder inside the archive carries the offered name in every staged case, so a
        // refusal comes from what lies in it.
        const QString stage = f.path(name + "-stage/zefo-0.3.0");
        QVERIFY(QDir().mkpath(stage + "/bin"));
        QFile versionFile(stage + "/VERSION");
        QVERIFY(versionFile.open(QIODevice::WriteOnly));
        versionFile.write(content == "version" ? "0.2.99\n" : "0.3.0\n");
        versionFile.close();
        // Without the program the bin folder is still there, only empty.
        if (content != "program")
            QVERIFY(QFile::copy(QStringLiteral(UPDATE_PROBE_BIN), stage + "/bin/zefo"));
        // Version and program are right in this case, so the link pointing outside the install is
        // the only reason to refuse the archive.
        if (content == "link")
            QVERIFY(QFile::link("/etc/passwd", stage + "/passwd"));
        const QString archive = f.path(name + ".tar.gz");
        if (content == "garbage") {
            QFile file(archive);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(5000, 'z'));
        } else {
            // With -C the names in the archive start at zefo-0.3.0 instead of holding the path of
            // the stage folder.
            QCOMPARE(UpdateFixture::run(
                         "tar", {"-czf", archive, "-C", f.path(name + "-stage"), "zefo-0.3.0"}),
                     0);
        }
        // Signed after the content is final and with the trusted key, so the signature holds even
        // for the garbage and the refusal has to come from the install step.
        QCOMPARE(UpdateFixture::run("minisign", {"-S", "-s", f.path("trusted.key"), "-m", archive}),
                 0);
        QFile signature(archive + ".minisig");
        QVERIFY(signature.open(QIODevice::ReadOnly));

        auto install = SelfInstall::forProgram(f.makeInstall(name));
        Updater updater(offlineConfig(), *install, network);
        // The download step: a copy in the downloads folder, verified.
        QVERIFY(QDir().mkpath(install->downloadDirectory()));
        const QString downloaded = install->downloadDirectory() + "/zefo-0.3.0.download";
        QVERIFY(QFile::copy(archive, downloaded));
        const auto key = MinisignPublicKey::parse(f.publicKey("trusted"));
        QVERIFY(key);
        // An empty text means verified. This rules out a bad signature as the cause of the failure
        // expected below.
        QCOMPARE(verifyMinisignFile(*key, signature.readAll(), downloaded), QString());

        const QString text = QCoro::waitFor(failureOf(updater.install(downloaded, "0.3.0")));
        QVERIFY2(text.contains(failure), qPrintable(text));
        verifyUntouched(name);
    }

    // A power cut in the middle of an update leaves a half-unpacked folder and an unswitched
    // link; the old version still starts, and the next update clears them away.
    void interruptedInstall() {
        const QString name = "interrupted";
        auto install = SelfInstall::forProgram(f.makeInstall(name));
        QVERIFY(QDir().mkpath(f.path(name + "/versions/.incoming-x1/zefo-0.3.0/bin")));
        // The target is relative to the install folder, where the link lies. The launcher goes
        // through "current", so this half-made link does not affect which version starts.
        QVERIFY(QFile::link("versions/.incoming-x1/zefo-0.3.0", f.path(name + "/.current-x2")));
        QCOMPARE(f.startCurrent(name), UpdateFixture::kRunning);

        QVERIFY(QDir().mkpath(install->downloadDirectory()));
        const QString downloaded = install->downloadDirectory() + "/zefo-0.3.0.download";
        // An install leaves the downloads folder empty, so it gets a copy and the archive shared
        // by the tests stays.
        QVERIFY(QFile::copy(good, downloaded));
        Updater updater(offlineConfig(), *install, network);
        QCOMPARE(QCoro::waitFor(failureOf(updater.install(downloaded, "0.3.0"))), QString());
        QCOMPARE(UpdateFixture::entries(f.path(name)),
                 (QStringList{"current", "downloads", "versions"}));
        QCOMPARE(UpdateFixture::entries(f.path(name + "/versions")),
                 (QStringList{UpdateFixture::kRunning, "0.3.0"}));
        QCOMPARE(f.startCurrent(name), "0.3.0");
    }

    // Only a per-user install replaces itself.
    void whoCanUpdateItself_data() {
        // The kind is kept as a plain int, which a test table takes without the enum being
        // registered as a meta type.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("kind");
        QTest::addRow("per-user install") << "per-user" << int(SelfInstall::Kind::PerUser);
        QTest::addRow("versions without a current link")
            << "no-link" << int(SelfInstall::Kind::PackageManager);
        QTest::addRow("a system folder") << "system" << int(SelfInstall::Kind::PackageManager);
        QTest::addRow("a build tree") << "build" << int(SelfInstall::Kind::DevelopmentBuild);
    }
    void whoCanUpdateItself() {
        QFETCH(QString, layout);
        QFETCH(int, kind);
        QString program;
        const QString root = f.path("layout-" + layout);
        if (layout == "per-user") {
            program = f.makeInstall("layout-" + layout);
        } else if (layout == "no-link") {
            program = f.makeInstall("layout-" + layout);
            // The same layout as the per-user row apart from the link, so a versions folder alone
            // does not make a copy updatable.
            QVERIFY(QFile::remove(root + "/current"));
        } else {
            QVERIFY(QDir().mkpath(root + "/bin"));
            program = root + "/bin/zefo";
            QVERIFY(QFile::copy(QStringLiteral(UPDATE_PROBE_BIN), program));
            if (layout == "build") {
                // An empty CMakeCache.txt beside bin is the only difference from the "system" row;
                // its presence decides, not its content.
                QFile cache(root + "/CMakeCache.txt");
                QVERIFY(cache.open(QIODevice::WriteOnly));
            }
        }
        auto install = SelfInstall::forProgram(program);
        QCOMPARE(int(install->kind()), kind);
        QCOMPARE(install->canUpdateItself(), kind == int(SelfInstall::Kind::PerUser));
        if (!install->canUpdateItself()) {
            // Without a current link to go through, the launcher is the program file itself, with
            // symbolic links in its path resolved.
            QCOMPARE(install->launcherPath(), QFileInfo(program).canonicalFilePath());
            // This call returns its failure as text, while Updater::install throws it as an
            // UpdateError. The shared archive can be passed directly, since the refusal comes
            // before any use of it.
            QCOMPARE(install->install(good, "0.3.0"), "This copy of ZEFO cannot update itself");
        }
    }
};

// Runs the tests under a QCoreApplication, which gives the network requests an event loop and
// needs no display. The moc output is included below because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(UpdateInstallTest)
#include "tst_update_install.moc"
