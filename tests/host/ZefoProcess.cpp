/*
 * Launches the built program as a child process in a temporary home and gathers what it prints.
 * The constructor prepares the folders and one environment, which start and launchAgain both use,
 * so a second launch meets the first one's runtime folder. Output is drained when asked for:
 * waitForOutput polls output(), whose buffer grows until the next start.
 */
#include "ZefoProcess.h"

#include <QDir>
#include <QFile>
#include <QTest>

ZefoProcess::ZefoProcess(const QString& platform) {
    environment_ = QProcessEnvironment::systemEnvironment();
    for (const char* dir : {"home", "run", "config", "data", "cache"})
        QDir().mkpath(home_.filePath(QString::fromLatin1(dir)));
    // The XDG base directory specification wants the runtime folder open to its owner alone
    // (0700).
    QFile::setPermissions(runtimeDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment_.insert("HOME", home_.filePath("home"));
    environment_.insert("XDG_RUNTIME_DIR", runtimeDir());
    environment_.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    environment_.insert("XDG_DATA_HOME", dataDir());
    environment_.insert("XDG_CACHE_HOME", home_.filePath("cache"));
    environment_.insert("QT_QPA_PLATFORM", platform);
    // zefo.startup reports the first frame: the moment the program answers its window.
    environment_.insert("QT_LOGGING_RULES", "zefo.*.debug=true;zefo.startup.info=true");
    // Nothing of the app may reach a real service from a test.
    environment_.insert("ZEFO_SERVICE_ORIGIN", "http://127.0.0.1:9");
    environment_.remove("XDG_CURRENT_DESKTOP");
    process_.setProcessEnvironment(environment_);
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

ZefoProcess::~ZefoProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        // Also reaps the process after a kill, so that process_ is not destroyed while its child
        // still runs.
        process_.waitForFinished(3000);
    }
}

void ZefoProcess::start(const QStringList& arguments) {
    output_.clear(); // a run in the same home again tells its own story
    process_.start(QStringLiteral(ZEFO_BIN), arguments);
    process_.waitForStarted();
}

int ZefoProcess::launchAgain(const QStringList& arguments, int timeoutMs) {
    QProcess second;
    second.setProcessEnvironment(environment_);
    second.start(QStringLiteral(ZEFO_BIN), arguments);
    if (!second.waitForFinished(timeoutMs)) {
        second.kill();
        second.waitForFinished();
        return -1;
    }
    // A crash gives -1 too, so callers cannot tell it from a time-out.
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

QString ZefoProcess::output() {
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

bool ZefoProcess::waitForOutput(const QString& text, int timeoutMs) {
    // Searches everything since start, so text printed before this call counts at once. The wait
    // keeps the test's event loop running.
    return QTest::qWaitFor([&] { return output().contains(text); }, timeoutMs);
}

bool ZefoProcess::waitForFirstFrame(int timeoutMs) {
    return waitForOutput(QStringLiteral("first frame after"), timeoutMs);
}
