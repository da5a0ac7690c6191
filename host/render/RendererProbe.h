#pragma once

#include <QProcess>
#include <QString>
#include <functional>
#include <optional>

namespace zefo::host {

// What the desktop's OpenGL says it renders with, asked in a child process: loading a GL
// driver costs a few hundred milliseconds and tens of MiB that stay mapped, which the
// program must not pay when it ends up drawing without one.
struct ProbedRenderer {
    bool available = false; // an OpenGL context could be made current
    QString renderer;       // GL_RENDERER, when available
};

// The child's side: `zefo --probe-renderer` prints one line and ends.
inline constexpr char probeRendererArgument[] = "--probe-renderer";
int runRendererProbe(int& argc, char** argv);

// Parses the child's output; nullopt when it said nothing usable.
std::optional<ProbedRenderer> parseProbeOutput(const QByteArray& output, bool exitedCleanly);

// The parent's side: starts the child, then is waited on or tells when it ends.
class RendererProbe {
public:
    explicit RendererProbe(const QString& program);
    ~RendererProbe();

    // nullopt when the child did not answer in time (the caller keeps Qt's own choice).
    std::optional<ProbedRenderer> wait(int timeoutMs);
    void whenDone(std::function<void(std::optional<ProbedRenderer>)> done);

private:
    std::optional<ProbedRenderer> result();

    QProcess process_;
};

} // namespace zefo::host
