#include "../SchemeRegistration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace zefo::host {

namespace {

// The program's path as the first word of a desktop entry's Exec value. A path with
// reserved characters is quoted (\ " ` $ escaped inside); a plain one is written bare,
// because xdg-open without a desktop environment takes the first word verbatim, quotes and
// all, as the program to run, and fails on a quoted one. "%" is doubled so it is not read
// as a field code; last, the key file's own escaping doubles every backslash.
QString execProgram(const QString& path) {
    static const QRegularExpression reserved(QStringLiteral(R"([\s"'\\><~|&;$*?#()`])"));
    QString program = path;
    program.replace(u'%', QStringLiteral("%%"));
    if (program.contains(reserved)) {
        for (const QChar c : {u'\\', u'"', u'`', u'$'})
            program.replace(c, QString(u'\\') + c);
        program = u'"' + program + u'"';
    }
    return program.replace(u'\\', QStringLiteral("\\\\"));
}

QString writeDesktopEntry(const QString& scheme, const QString& executable, QString* fileName) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return QStringLiteral("cannot create the applications directory %1").arg(dir);
    *fileName = scheme + QStringLiteral(".desktop");
    QSaveFile file(dir + u'/' + *fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return file.errorString();
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=ZEFO\n"
                                         "Exec=%1 %u\n"
                                         "Terminal=false\n"
                                         "NoDisplay=true\n"
                                         "MimeType=x-scheme-handler/%2;\n")
                              .arg(execProgram(executable), scheme);
    file.write(entry.toUtf8());
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

void registerSchemeHandler(const QString& scheme, const QString& executable,
                           std::function<void(const QString& error)> done) {
    QString fileName;
    const QString error = writeDesktopEntry(scheme, executable, &fileName);
    if (!error.isEmpty()) {
        done(error);
        return;
    }
    auto* process = new QProcess;
    QObject::connect(
        process, &QProcess::finished, process,
        [process, done](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            if (status != QProcess::NormalExit || exitCode != 0)
                done(QStringLiteral("xdg-mime failed (%1): %2")
                         .arg(exitCode)
                         .arg(QString::fromLocal8Bit(process->readAllStandardError()).trimmed()));
            else
                done({});
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, done](QProcess::ProcessError e) {
                         if (e != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         done(QStringLiteral("cannot run xdg-mime: ") + process->errorString());
                     });
    process->start(QStringLiteral("xdg-mime"), {QStringLiteral("default"), fileName,
                                                QStringLiteral("x-scheme-handler/") + scheme});
}

bool hasSchemeHandler(const QString& scheme) {
    // Asked when the user opens such a link, which is rare enough to wait on briefly.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/") + scheme});
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace zefo::host
