/*
 * Finds out from the program's own path what kind of install it belongs to, and installs a new
 * version next to the running one. The constructor fixes the kind and the root folder once, and
 * the other methods rely on both. An install clears old leftovers, unpacks into a hidden folder
 * under versions/, checks the content, renames it to its version name and then replaces the
 * current link. Data is flushed before each step that makes it reachable, so the order of syncs
 * and renames matters. Old versions are removed only after the switch has succeeded.
 */
#include "../SelfInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

namespace zefo::host {

namespace {

const QString kProgram = QStringLiteral("zefo");
const QString kVersionFile = QStringLiteral("VERSION");
// The prefixes mark temporary entries for removeLeftovers. Their leading dot also hides them from
// removeOtherVersions, which lists without QDir::Hidden.
const QString kIncomingPrefix = QStringLiteral(".incoming-");
const QString kLinkPrefix = QStringLiteral(".current-");
constexpr int kUnpackTimeoutMs = 5 * 60 * 1000;

// 64 random bits in base 36 give at most 13 characters, all valid in a file name.
QString randomSuffix() {
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

// Flushes a directory (its entries) or the filesystem holding it to the disk.
void syncPath(const QString& path, bool wholeFilesystem) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing is best effort: a folder that cannot be opened is skipped and the caller is not
    // told.
    if (fd < 0)
        return;
    if (wholeFilesystem)
        ::syncfs(fd);
    else
        ::fsync(fd);
    ::close(fd);
}

// Whether every entry below `root` stays inside it: no link leads out, no device or pipe.
bool staysInside(const QString& root) {
    // The closing slash keeps a sibling with the same beginning out: /v/1.2/ is no prefix of
    // /v/1.20/lib.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath() + QLatin1Char('/');
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The iterator does not descend into linked folders, so a link is judged by its target alone.
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink()) {
            const QString target = entry.canonicalFilePath();
            // The canonical path is empty for a dangling link, which is refused as well.
            if (target.isEmpty() || !target.startsWith(canonicalRoot))
                return false;
        } else if (!entry.isFile() && !entry.isDir()) {
            return false;
        }
    }
    return true;
}

class LinuxSelfInstall final : public SelfInstall {
public:
    explicit LinuxSelfInstall(const QString& programPath)
        : program_(QFileInfo(programPath).canonicalFilePath()) {
        if (program_.isEmpty())
            program_ = QFileInfo(programPath).absoluteFilePath();
        // Must come after program_ has its final value, because findKind reads it; it also sets
        // root_ as a side effect.
        kind_ = findKind();
    }

    Kind kind() const override { return kind_; }

    QString downloadDirectory() const override {
        return kind_ == Kind::PerUser ? root_.filePath(QStringLiteral("downloads")) : QString();
    }

    QString launcherPath() const override {
        // The path goes through the link and not the version folder, so it stays the same after an
        // update.
        return kind_ == Kind::PerUser ? root_.filePath(QStringLiteral("current/bin/") + kProgram)
                                      : program_;
    }

    QString install(const QString& archivePath, const QString& version) override {
        if (kind_ != Kind::PerUser)
            return QStringLiteral("This copy of ZEFO cannot update itself");
        QDir versions(root_.filePath(QStringLiteral("versions")));
        // Deletes every incoming folder it finds, so two installs must not run at the same time.
        removeLeftovers(versions);

        const QString incoming = versions.filePath(kIncomingPrefix + randomSuffix());
        if (!QDir().mkpath(incoming))
            return QStringLiteral("There is no room to unpack the update");
        const QString problem = unpackAndSwitch(archivePath, version, versions, incoming);
        // Needed after success too: the unpacked folder has been renamed away by then, but its
        // empty parent remains.
        QDir(incoming).removeRecursively();
        if (problem.isEmpty())
            removeOtherVersions(versions, version);
        return problem;
    }

private:
    // <root>/versions/<version>/bin/zefo with <root>/current a link, in writable folders.
    Kind findKind() {
        const QFileInfo program(program_);
        QDir bin = program.absoluteDir();
        QDir version = bin;
        QDir versions = bin;
        // For /home/u/app/versions/1.4.0/bin/zefo, bin is .../1.4.0/bin, version climbs once to
        // .../1.4.0 and versions climbs twice to .../versions, so the root becomes /home/u/app.
        // The && chain stops climbing at the first mismatch.
        const bool layout = program.fileName() == kProgram && bin.dirName() == u"bin" &&
                            version.cdUp() && versions.cdUp() && versions.cdUp() &&
                            versions.dirName() == u"versions";
        if (layout) {
            QDir root = versions;
            root.cdUp();
            root_ = root;
            const QFileInfo current(root.filePath(QStringLiteral("current")));
            // Renaming needs write permission on the folders that hold the entries: the root for
            // the link, versions/ for the new version.
            if (current.isSymLink() && QFileInfo(root.path()).isWritable() &&
                QFileInfo(versions.path()).isWritable())
                return Kind::PerUser;
            return Kind::PackageManager;
        }
        // A build tree is writable and holds the build's cache beside bin/.
        QDir buildDir = bin;
        if (buildDir.cdUp() &&
            QFileInfo::exists(buildDir.filePath(QStringLiteral("CMakeCache.txt"))))
            return Kind::DevelopmentBuild;
        return Kind::PackageManager;
    }

    // What an interrupted update left behind: half-unpacked folders and an unswitched link.
    void removeLeftovers(QDir& versions) const {
        for (const QString& name :
             versions.entryList({kIncomingPrefix + u'*'}, QDir::Dirs | QDir::Hidden))
            QDir(versions.filePath(name)).removeRecursively();
        // QDir::System is needed to list dangling links, which is what an unswitched link becomes
        // once its version folder is gone.
        for (const QString& name :
             root_.entryList({kLinkPrefix + u'*'}, QDir::System | QDir::Hidden | QDir::AllEntries))
            QFile::remove(root_.filePath(name));
    }

    QString unpackAndSwitch(const QString& archivePath, const QString& version, QDir& versions,
                            const QString& incoming) {
        QProcess tar;
        tar.setProcessChannelMode(QProcess::MergedChannels);
        tar.start(QStringLiteral("tar"),
                  {QStringLiteral("--extract"), QStringLiteral("--gzip"),
                   QStringLiteral("--no-same-owner"), QStringLiteral("--file"), archivePath,
                   QStringLiteral("--directory"), incoming});
        if (!tar.waitForStarted())
            return QStringLiteral("The update cannot be unpacked: tar did not start");
        // Waits up to five minutes; a timeout, a crash and a nonzero exit code all end in the same
        // message.
        if (!tar.waitForFinished(kUnpackTimeoutMs) || tar.exitStatus() != QProcess::NormalExit ||
            tar.exitCode() != 0) {
            tar.kill();
            return QStringLiteral("The update archive could not be unpacked");
        }

        // The archive holds one folder, zefo-<version>, with VERSION and bin/zefo.
        const QString unpacked = QDir(incoming).filePath(kProgram + u'-' + version);
        const QStringList top =
            QDir(incoming).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QFile versionFile(QDir(unpacked).filePath(kVersionFile));
        const QFileInfo program(QDir(unpacked).filePath(QStringLiteral("bin/") + kProgram));
        // The checks run left to right, so the version file is opened before it is read. The top
        // level must hold exactly one entry: for version 1.4.0 that is zefo-1.4.0, whose VERSION
        // file may read "1.4.0\n" because the text is trimmed. Reading at most 256 bytes bounds
        // the cost of an oversized file.
        const bool matches =
            top == QStringList{kProgram + u'-' + version} && QFileInfo(unpacked).isDir() &&
            !QFileInfo(unpacked).isSymLink() && versionFile.open(QIODevice::ReadOnly) &&
            versionFile.read(256).trimmed() == version.toUtf8() && program.isFile() &&
            !program.isSymLink() && program.isExecutable() && staysInside(unpacked);
        if (!matches)
            return QStringLiteral("The update archive does not hold ZEFO %1").arg(version);
        // The files must be on the disk before the renames below make them reachable; otherwise a
        // power cut could leave the link pointing at a version with missing content.
        syncPath(unpacked, /*wholeFilesystem=*/true);

        // The new version goes beside the running one under its own name…
        const QString target = versions.filePath(version);
        // The folder of the running version is still in use, so it must not be moved away and
        // replaced.
        if (QFileInfo(target).canonicalFilePath() ==
            QFileInfo(runningVersionPath()).canonicalFilePath())
            return QStringLiteral("ZEFO %1 is already running").arg(version);
        // exists() follows links and is false for a dangling one, hence the separate link test.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            // The old copy gets the incoming prefix, so if its removal is interrupted,
            // removeLeftovers finishes it at the next install.
            const QString old = versions.filePath(kIncomingPrefix + QStringLiteral("old-") + randomSuffix());
            if (!QDir().rename(target, old))
                return QStringLiteral("An earlier copy of ZEFO %1 is in the way").arg(version);
            QDir(old).removeRecursively();
        }
        // The incoming folder lies inside versions/, so this is a rename within one folder tree
        // and not a copy.
        if (!QDir().rename(unpacked, target))
            return QStringLiteral("The update could not be put in place");
        syncPath(versions.path(), false);

        // …and one rename makes it the current one.
        const QString link = root_.filePath(kLinkPrefix + randomSuffix());
        // The target is relative to the root, so the link survives a move of the whole install. It
        // gets a temporary name because QFile::link does not replace an existing entry.
        if (!QFile::link(QStringLiteral("versions/") + version, link))
            return QStringLiteral("The update could not be switched to");
        // POSIX rename replaces the old link in one step, whereas QFile::rename refuses a
        // destination that exists.
        if (::rename(QFile::encodeName(link).constData(),
                     QFile::encodeName(root_.filePath(QStringLiteral("current"))).constData()) !=
            0) {
            QFile::remove(link);
            return QStringLiteral("The update could not be switched to");
        }
        syncPath(root_.path(), false);
        return {};
    }

    QString runningVersionPath() const {
        QDir version = QFileInfo(program_).absoluteDir();
        version.cdUp();
        return version.path();
    }

    // Keeps the new version and the running one (still in use until the restart).
    void removeOtherVersions(QDir& versions, const QString& version) const {
        // The running version need not be the one the link pointed to: with 1.0 running, 1.1
        // installed earlier and 1.2 just installed, 1.1 goes while 1.0 and 1.2 stay.
        const QString running = QFileInfo(runningVersionPath()).fileName();
        for (const QString& name : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name != version && name != running)
                QDir(versions.filePath(name)).removeRecursively();
        }
    }

    QString program_;
    // Set by findKind only when the versions/<version>/bin layout matches; use it only for a
    // PerUser install.
    QDir root_;
    Kind kind_ = Kind::PackageManager;
};

} // namespace

std::unique_ptr<SelfInstall> SelfInstall::forProgram(const QString& programPath) {
    return std::make_unique<LinuxSelfInstall>(programPath);
}

} // namespace zefo::host
