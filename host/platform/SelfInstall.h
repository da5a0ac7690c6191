#pragma once

#include <QString>

#include <memory>

namespace zefo::host {

// Where the running program lives and whether it can replace itself with a newer version.
//
// Linux: a per-user install is <root>/versions/<version>/bin/zefo with <root>/current a link
// to the version in use; the launcher and the zefo scheme handler start
// <root>/current/bin/zefo. A verified archive is unpacked beside the running version,
// checked, and the link is switched atomically, so an interrupted update leaves the running
// version in place and startable. A program installed by the system's package manager, in a
// read-only place or run from a build tree cannot update itself.
// Windows: the downloaded installer runs in passive mode.
class SelfInstall {
public:
    enum class Kind {
        PerUser,         // can replace itself
        PackageManager,  // installed by the system or read-only: update through the packages
        DevelopmentBuild // run from a build tree
    };

    virtual ~SelfInstall() = default;

    virtual Kind kind() const = 0;
    bool canUpdateItself() const { return kind() == Kind::PerUser; }
    // Where downloads wait for installation (on the filesystem of the install).
    virtual QString downloadDirectory() const = 0;
    // What the launcher starts: the current version's program.
    virtual QString launcherPath() const = 0;
    // Installs the verified archive of `version` (a semantic version). Blocking: call it off
    // the main thread. Returns an empty text on success, otherwise what failed; on failure
    // the running version stays the current one.
    virtual QString install(const QString& archivePath, const QString& version) = 0;

    // The install of the program at `programPath` (the running program's path).
    static std::unique_ptr<SelfInstall> forProgram(const QString& programPath);
};

} // namespace zefo::host
