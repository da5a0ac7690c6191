#pragma once

// What the update tests share: minisign key pairs made by the real minisign, signed release
// archives made by scripts/release-archive around a probe program (UpdateProbe.cpp), private
// per-user installs laid out as the self-updater keeps them, and the substitute service
// serving the feed and the archive.
#include "ServiceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

class UpdateFixture {
public:
    static inline const QString kRunning = QStringLiteral("0.2.26");

    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Runs a program; its exit code, or -1 when it did not run to its end.
    static int
    run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted() || !process.waitForFinished(60000))
            return -1;
        if (output)
            *output = process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // A key pair <name>.pub / <name>.key.
    bool makeKey(const QString& name) {
        return run(QStringLiteral("minisign"),
                   {"-G", "-W", "-f", "-p", path(name + ".pub"), "-s", path(name + ".key")}) == 0;
    }

    // The folder and the two key pairs every test uses: "trusted" (the configured key) and
    // "other".
    bool prepare() { return dir.isValid() && makeKey("trusted") && makeKey("other"); }

    // The configured form of a public key: the Base64 of the whole .pub file.
    QString publicKey(const QString& name) const {
        QFile file(path(name + ".pub"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toBase64())
                                              : QString();
    }

    // scripts/release-archive for `version` around `program` (the probe by default), signed
    // with `key`, into its own folder; the archive's path, empty on failure.
    QString release(const QString& version, const QString& key, bool legacy = false,
                    const QString& program = QStringLiteral(UPDATE_PROBE_BIN)) {
        const QString out = path(QStringLiteral("release-%1-%2-%3").arg(version, key).arg(legacy));
        QStringList arguments{QStringLiteral(ZEFO_SOURCE_DIR "/scripts/release-archive"),
                              "--version",
                              version,
                              "--key",
                              path(key + ".key"),
                              "--out",
                              out,
                              "--program",
                              program};
        if (legacy)
            arguments << "--legacy";
        QByteArray output;
        if (run(QStringLiteral("bash"), arguments, &output) != 0) {
            qWarning("release-archive failed: %s", output.constData());
            return {};
        }
        return out + QStringLiteral("/zefo-%1-linux-x86_64.tar.gz").arg(version);
    }

    // A per-user install of `version` (the probe) under <name>/; the program's path.
    QString makeInstall(const QString& name, const QString& version = kRunning) {
        const QString root = path(name);
        const QString bin = root + "/versions/" + version + "/bin";
        if (!QDir().mkpath(bin) || !QFile::copy(QStringLiteral(UPDATE_PROBE_BIN), bin + "/zefo"))
            return {};
        QFile versionFile(root + "/versions/" + version + "/VERSION");
        if (!versionFile.open(QIODevice::WriteOnly))
            return {};
        versionFile.write(version.toUtf8() + '\n');
        if (!QFile::link("versions/" + version, root + "/current"))
            return {};
        return bin + "/zefo";
    }

    // Starts what the launcher starts (<root>/current/bin/zefo) and returns the version that
    // ran, as the probe reports it.
    QString startCurrent(const QString& name) {
        const QString log = path(name + "-started.log");
        QFile::remove(log);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZEFO_PROBE_LOG"), log);
        if (run(path(name + "/current/bin/zefo"), {}, nullptr, environment) != 0)
            return {};
        return readLog(log).value(0);
    }

    static QStringList readLog(const QString& log) {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The service offering `archive` as `version`; `origin` points the feed's links elsewhere
    // (a relay).
    static bool serve(ServiceFixture& service, const QString& version, const QString& archive,
                      const QString& origin = {}) {
        QStringList arguments;
        if (!version.isEmpty()) {
            const QFileInfo info(archive);
            arguments << "--update-version" << version << "--update-notes"
                      << "  Faster start \n"
                      << "--update-dir" << info.absolutePath() << "--update-file" << info.fileName()
                      << "--update-platform"
                      << "linux-x86_64";
        }
        if (!origin.isEmpty())
            arguments << "--public-origin" << origin;
        return service.start(arguments);
    }

    // Names in a folder, hidden ones included.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};
