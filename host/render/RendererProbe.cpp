/*
 * Asks OpenGL for its renderer name in a child process and passes the answer back as one line on
 * standard output. The child side prints the line, and the parent side starts the child on
 * construction, then either blocks in wait() or gets a callback through whenDone(). Both ways end
 * in result(), which hands the output to the parser.
 */
#include "RendererProbe.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cstdio>

namespace zefo::host {

namespace {

constexpr char rendererPrefix[] = "renderer: ";
constexpr char unavailableLine[] = "no OpenGL";

} // namespace

int runRendererProbe(int& argc, char** argv) {
    QGuiApplication app(argc, argv);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::puts(unavailableLine);
        // Finding no OpenGL is a valid answer, so the exit code is 0 here too; the parent reads it
        // from the line.
        return 0;
    }
    const auto* renderer =
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::printf("%s%s\n", rendererPrefix, renderer ? renderer : "");
    context.doneCurrent();
    return 0;
}

std::optional<ProbedRenderer> parseProbeOutput(const QByteArray& output, bool exitedCleanly) {
    // A child that crashed in the driver tells as much as one that found no OpenGL.
    if (!exitedCleanly)
        return ProbedRenderer{};
    const QByteArray line = output.trimmed();
    if (line == unavailableLine)
        return ProbedRenderer{};
    if (!line.startsWith(rendererPrefix) || line.contains('\n'))
        return std::nullopt;
    // sizeof counts the closing null, so 11 - 1 = 10 characters are cut and "renderer: llvmpipe"
    // gives "llvmpipe".
    return ProbedRenderer{true, QString::fromUtf8(line.mid(sizeof rendererPrefix - 1)).trimmed()};
}

RendererProbe::RendererProbe(const QString& program) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(program, {QString::fromLatin1(probeRendererArgument)});
}

RendererProbe::~RendererProbe() {
    // A child still running is killed, with up to a second to be reaped.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

std::optional<ProbedRenderer> RendererProbe::wait(int timeoutMs) {
    if (!process_.waitForFinished(timeoutMs))
        return std::nullopt;
    return result();
}

void RendererProbe::whenDone(std::function<void(std::optional<ProbedRenderer>)> done) {
    // Both connections share one callback object through this pointer.
    auto shared = std::make_shared<decltype(done)>(std::move(done));
    QObject::connect(&process_, &QProcess::finished, &process_,
                     [this, shared] { (*shared)(result()); });
    // A program that fails to start never emits finished, so that case needs its own connection.
    // Other errors are ignored here; a crash is reported through finished.
    QObject::connect(&process_, &QProcess::errorOccurred, &process_,
                     [shared](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             (*shared)(std::nullopt);
                     });
}

std::optional<ProbedRenderer> RendererProbe::result() {
    if (process_.error() == QProcess::FailedToStart)
        return std::nullopt;
    return parseProbeOutput(process_.readAllStandardOutput(),
                            process_.exitStatus() == QProcess::NormalExit &&
                                process_.exitCode() == 0);
}

} // namespace zefo::host
