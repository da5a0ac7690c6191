// The update feed: 204 when nothing is newer, otherwise an entry whose signature the real
// minisign tool accepts for the archive the entry points to.
#include "ServiceFixture.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file on disk, the service option, the expected address and the name inside the signature
// must all agree, so they all use this constant.
const QString kArchiveName = QStringLiteral("Zefo_0.3.0_x64-setup.exe");

// Runs minisign with the arguments; returns its exit code (-1 when it did not run) and output.
int minisign(const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    // Error text is merged into the output, so a failed check can show what minisign said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("minisign"), arguments);
    // A missing tool and a run longer than 20 seconds both end here, with the caller's output left
    // untouched.
    if (!process.waitForStarted() || !process.waitForFinished(20000))
        return -1;
    if (output)
        *output = process.readAll();
    // An exit code means something only after a normal exit, so a crash is reported as -1 too.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Opening for writing truncates an existing file, which lets a test replace an earlier download. A
// short write counts as failure, and the file is closed on return, before minisign reads it.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class ServiceUpdatesTest : public QObject {
    Q_OBJECT

private:
    // Declared before the service so that it is destroyed after it: the service is given paths
    // inside this directory.
    QTemporaryDir dir;
    QByteArray archive;
    ServiceFixture service;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // -W makes a key without a password, so neither this run nor the service has to answer a
        // prompt.
        QCOMPARE(minisign({"-G", "-W", "-p", path("update.pub"), "-s", path("update.key")}), 0);
        // The length is a multiple of four because the fill works in 32-bit words: 300000 bytes
        // are 75000 words, with no unfilled tail.
        archive.resize(300000);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(archive.data()),
                                              archive.size() / 4);
        // The archive goes one level below the key. The tests that try to climb out of the served
        // directory depend on this layout.
        QVERIFY(QDir(dir.path()).mkpath("files"));
        QVERIFY(writeFile(path("files/" + kArchiveName), archive));
        QVERIFY2(service.start({"--update-version", "0.3.0", "--update-notes", "Faster start",
                                "--update-key", path("update.key"), "--update-dir", path("files"),
                                "--update-file", kArchiveName, "--update-platform",
                                "windows-x86_64", "--update-platform", "linux-x86_64"}),
                 qPrintable(service.lastError()));
    }

    void whoIsOffered_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("status");
        QTest::addRow("same version")
            << "/updates/latest.json?current_version=0.3.0" << QByteArray() << QByteArray() << 204;
        // Needs a numeric comparison: 10 is more than 3, while as text "0.10.0" sorts before
        // "0.3.0" and would be offered the update. It also uses the other query name, version.
        QTest::addRow("newer version")
            << "/updates/latest.json?version=0.10.0" << QByteArray() << QByteArray() << 204;
        QTest::addRow("older version")
            << "/updates/latest.json?current_version=0.2.26" << QByteArray() << QByteArray() << 200;
        // A pre-release ranks below its release, so 0.3.0-beta is still offered 0.3.0.
        QTest::addRow("pre-release of it") << "/updates/latest.json?current_version=0.3.0-beta"
                                           << QByteArray() << QByteArray() << 200;
        QTest::addRow("version header")
            << "/updates/latest.json" << QByteArray("X-Zefo-Version") << QByteArray("0.3.0") << 204;
        QTest::addRow("user agent") << "/updates/latest.json" << QByteArray("User-Agent")
                                    << QByteArray("zefo/0.2.9 (linux)") << 200;
        // A client that does not state its version is offered the entry, not turned away.
        QTest::addRow("version not said")
            << "/updates/latest.json" << QByteArray() << QByteArray() << 200;
    }

    void whoIsOffered() {
        QFETCH(QString, path);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, value);
        QFETCH(int, status);
        QList<QPair<QByteArray, QByteArray>> headers;
        // An empty header name marks the rows that send no extra header.
        if (!header.isEmpty())
            headers.append({header, value});
        const ServiceReply reply = service.request("GET", path, {}, {}, headers);
        QCOMPARE(reply.status, status);
        if (status == 204)
            QVERIFY(reply.body.isEmpty());
        else
            QCOMPARE(reply.at("version").toString(), "0.3.0");
    }

    // The entry's archive and signature, checked by the real minisign with the public key.
    void signedEntryVerifies() {
        const ServiceReply feed = service.get("/updates/latest.json?current_version=0.2.26");
        QCOMPARE(feed.status, 200);
        QCOMPARE(feed.at("notes").toString(), "Faster start");
        QVERIFY(!feed.at("pub_date").toString().isEmpty());
        // There is one archive for both configured platforms, so their entries must be identical,
        // address and signature included.
        QCOMPARE(feed.at("platforms.windows-x86_64"), feed.at("platforms.linux-x86_64"));
        const QString url = feed.at("platforms.windows-x86_64.url").toString();
        QCOMPARE(url, service.origin() + "/updates/files/" + kArchiveName);
        const QString signature = feed.at("platforms.windows-x86_64.signature").toString();
        QVERIFY(signature.startsWith("untrusted comment:"));

        // The fixture takes a path, so the origin is cut off the absolute address.
        const ServiceReply download = service.get(url.mid(service.origin().size()));
        QCOMPARE(download.status, 200);
        QCOMPARE(download.body, archive);

        QVERIFY(writeFile(path("downloaded.exe"), download.body));
        // Given no signature path, minisign looks for the file name plus ".minisig", so the feed's
        // signature text is stored under that name unaltered.
        QVERIFY(writeFile(path("downloaded.exe.minisig"), signature.toUtf8()));
        QByteArray output;
        QCOMPARE(minisign({"-V", "-p", path("update.pub"), "-m", path("downloaded.exe")}, &output),
                 0);
        QVERIFY2(output.contains("Signature and comment signature verified"), output.constData());
        // The file name stands in the trusted comment, which is signed as well, so the signature
        // is tied to this name and not only to the bytes.
        QVERIFY(output.contains("file:" + kArchiveName.toUtf8()));

        // The same signature does not fit a changed archive.
        QByteArray changed = download.body;
        // Flips a single bit and keeps the file name, so minisign picks up the same signature and
        // only the content differs.
        changed[1000] = char(changed[1000] ^ 0x01);
        QVERIFY(writeFile(path("downloaded.exe"), changed));
        QVERIFY(minisign({"-V", "-p", path("update.pub"), "-m", path("downloaded.exe")}) != 0);
    }

    void onlyTheArchiveIsServed_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("other name") << "/updates/files/other.exe";
        // The slash is percent-encoded here and plain in the next row, so the climb is tried both
        // before and after decoding.
        QTest::addRow("the key beside it") << "/updates/files/..%2Fupdate.key";
        QTest::addRow("dot dot") << "/updates/files/../update.key";
    }

    void onlyTheArchiveIsServed() {
        QFETCH(QString, path);
        const ServiceReply reply = service.get(path);
        QCOMPARE(reply.status, 404);
        // A minisign key file names itself a secret key in its comment line, so this text in the
        // body would show that the key was sent.
        QVERIFY(!reply.body.contains("secret key"));
        QVERIFY(!reply.error().isEmpty());
    }

    // Uses its own service because the shared one has an update configured. Even a very old
    // version gets 204.
    void nothingConfiguredMeansNoUpdate() {
        ServiceFixture plain;
        QVERIFY2(plain.start(), qPrintable(plain.lastError()));
        QCOMPARE(plain.get("/updates/latest.json?current_version=0.0.1").status, 204);
    }

    void unreadableKeyIsAnError() {
        ServiceFixture broken;
        // Has the two-line shape of a key file, but the second line is far too short to hold a
        // key.
        QVERIFY(writeFile(path("broken.key"), "untrusted comment: x\nAAAA\n"));
        // A bad key does not stop the service from starting; it shows only when the feed is asked.
        // The offered 9.0.0 is newer than the client's version, so a 204 cannot be the right
        // answer.
        QVERIFY2(broken.start({"--update-version", "9.0.0", "--update-key", path("broken.key"),
                               "--update-dir", path("files"), "--update-file", kArchiveName}),
                 qPrintable(broken.lastError()));
        const ServiceReply reply = broken.get("/updates/latest.json?current_version=0.2.26");
        QCOMPARE(reply.status, 503);
        QCOMPARE(reply.error(), "update_unavailable");
    }
};

QTEST_GUILESS_MAIN(ServiceUpdatesTest)
#include "tst_service_updates.moc"
