/*
 * Updates the program by handing the downloaded file to a separate installer process. Nothing is
 * unpacked or switched here, and the kind is fixed, so neither the program's location nor the
 * version given to install() affects the result.
 */
#include "../SelfInstall.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zefo::host {

namespace {

// The installer replaces the program; it runs in passive mode: its progress window shows and
// it asks nothing. It may end this process itself before the restart.
class WindowsSelfInstall final : public SelfInstall {
public:
    explicit WindowsSelfInstall(const QString& programPath)
        : program_(QFileInfo(programPath).absoluteFilePath()) {}

    Kind kind() const override { return Kind::PerUser; }
    QString downloadDirectory() const override {
        return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    }
    QString launcherPath() const override { return program_; }

    QString install(const QString& archivePath, const QString&) override {
        // The extension decides how the file is started: Update.MSI goes to msiexec as a package,
        // anything else is run as a program itself.
        const bool msi = archivePath.endsWith(QStringLiteral(".msi"), Qt::CaseInsensitive);
        // Started detached, so the installer lives on when this process ends.
        const bool started = msi ? QProcess::startDetached(QStringLiteral("msiexec.exe"),
                                                           {QStringLiteral("/i"), archivePath,
                                                            QStringLiteral("/passive"),
                                                            QStringLiteral("/norestart")})
                                 : QProcess::startDetached(
                                       archivePath, {QStringLiteral("/P"), QStringLiteral("/R")});
        // An empty text means only that the installer started; its later outcome is not known
        // here.
        return started ? QString() : QStringLiteral("The installer could not be started");
    }

private:
    QString program_;
};

} // namespace

std::unique_ptr<SelfInstall> SelfInstall::forProgram(const QString& programPath) {
    return std::make_unique<WindowsSelfInstall>(programPath);
}

} // namespace zefo::host
