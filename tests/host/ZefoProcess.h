#pragma once

#include <QProcess>
#include <QTemporaryDir>

// Runs the real `zefo` program in a private home (own runtime, config and data directories,
// so its single-instance socket and preferences are its own).
class ZefoProcess {
public:
    explicit ZefoProcess(const QString& platform = QStringLiteral("offscreen"));
    ~ZefoProcess();

    QProcess& process() { return process_; }
    QProcessEnvironment environment() const { return environment_; }

    void start(const QStringList& arguments = {});
    // A second launch in the same home; returns its exit code (-1 on time-out).
    int launchAgain(const QStringList& arguments, int timeoutMs = 10000);
    // Waits until the program's diagnostic output contains `text`.
    bool waitForOutput(const QString& text, int timeoutMs = 10000);
    // Waits until the window has drawn its first frame: start-up is over and the event loop
    // answers the window (a close request sent earlier waits in the queue until then).
    bool waitForFirstFrame(int timeoutMs = 60000);
    QString output();
    QString runtimeDir() const { return home_.filePath(QStringLiteral("run")); }
    QString dataDir() const { return home_.filePath(QStringLiteral("data")); }

private:
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    QProcess process_;
    QString output_;
};
