/*
 * Decides before the first window whether Qt Quick draws in software, from a cached or fresh
 * answer about the OpenGL renderer. The constructor reads the cache and starts a probe only when
 * neither the environment nor the cache settles the matter. applyBeforeFirstWindow() then uses the
 * answer or waits for the probe, and refreshAfterFirstFrame() renews a cached answer for the next
 * start. Probe callbacks hold this object's address, so it must stay alive while they can run.
 */
#include "SceneGraphChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickWindow>
#include <QSaveFile>

namespace zefo::host {

bool isSoftwareRasterizer(QStringView renderer) {
    static const QLatin1StringView rasterizers[] = {QLatin1StringView("llvmpipe"),
                                                    QLatin1StringView("softpipe"),
                                                    QLatin1StringView("swrast"),
                                                    QLatin1StringView("lavapipe"),
                                                    QLatin1StringView("swiftshader"),
                                                    QLatin1StringView("basic render driver"),
                                                    QLatin1StringView("software rasterizer")};
    for (const auto& name : rasterizers) {
        // Matches a part of the name in any case, so "llvmpipe (LLVM, 256 bits)" counts as
        // software.
        if (renderer.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool backendChosenByUser(const QProcessEnvironment& environment) {
    // A variable set to an empty text counts as not set.
    return !environment.value(QStringLiteral("QT_QUICK_BACKEND")).isEmpty() ||
           !environment.value(QStringLiteral("QSG_RHI_BACKEND")).isEmpty();
}

SceneGraph sceneGraphFor(const ProbedRenderer& probed) {
    return !probed.available || isSoftwareRasterizer(probed.renderer) ? SceneGraph::Software
                                                                      : SceneGraph::QtDefault;
}

namespace {

// The kept answer: the display it holds for, then the probe's own line.
QByteArray probeLine(const ProbedRenderer& probed) {
    // The line must keep the form parseProbeOutput accepts, because readCache passes it there.
    return probed.available ? "renderer: " + probed.renderer.toUtf8() : QByteArray("no OpenGL");
}

QString describe(const ProbedRenderer& probed) {
    return probed.available ? probed.renderer : QStringLiteral("no OpenGL");
}

} // namespace

SceneGraphChoice::SceneGraphChoice(Setup setup)
    : setup_(std::move(setup)) {
    userChoice_ = backendChosenByUser(setup_.environment);
    if (userChoice_)
        return;
    cached_ = readCache();
    // Started this early, the probe runs alongside the rest of start-up and shortens the later
    // wait.
    if (!cached_)
        probe_ = std::make_unique<RendererProbe>(setup_.program);
}

SceneGraphChoice::~SceneGraphChoice() = default;

SceneGraph SceneGraphChoice::applyBeforeFirstWindow() {
    std::optional<ProbedRenderer> probed = cached_;
    if (userChoice_) {
        reason_ = QStringLiteral("the environment's choice");
        return SceneGraph::QtDefault;
    }
    if (probed) {
        reason_ = QStringLiteral("kept answer: ") + describe(*probed);
    } else if ((probed = probe_->wait(setup_.probeTimeoutMs))) {
        reason_ = QStringLiteral("probed: ") + describe(*probed);
        writeCache(*probed);
        probe_.reset();
    } else {
        reason_ = QStringLiteral("no answer from the probe");
        keepWhenDone(*probe_); // a late answer counts from the next start
        return SceneGraph::QtDefault;
    }
    const SceneGraph choice = sceneGraphFor(*probed);
    // Qt takes the graphics API only before the first Quick window is created, so a later call
    // would come too late.
    if (choice == SceneGraph::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return choice;
}

void SceneGraphChoice::refreshAfterFirstFrame() {
    // Without a cached answer the constructor's probe has just answered or is still running, and
    // replacing it would kill it.
    if (userChoice_ || !cached_)
        return;
    probe_ = std::make_unique<RendererProbe>(setup_.program);
    keepWhenDone(*probe_);
}

void SceneGraphChoice::keepWhenDone(RendererProbe& probe) {
    probe.whenDone([this](std::optional<ProbedRenderer> probed) {
        // A probe without a usable answer leaves the kept file as it was.
        if (probed)
            writeCache(*probed);
    });
}

std::optional<ProbedRenderer> SceneGraphChoice::readCache() const {
    QFile file(setup_.cacheFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.read(4096);
    const qsizetype lineEnd = content.indexOf('\n');
    // A different display key makes the kept answer void, and so does a file without a line break;
    // both lead to a new probe.
    if (lineEnd < 0 || QString::fromUtf8(content.left(lineEnd)) != setup_.displayKey)
        return std::nullopt;
    // The file holds an answer that was already accepted, so it is parsed as if from a clean exit.
    return parseProbeOutput(content.mid(lineEnd + 1), true);
}

void SceneGraphChoice::writeCache(const ProbedRenderer& probed) const {
    QDir().mkpath(QFileInfo(setup_.cacheFile).absolutePath());
    // QSaveFile replaces the old file only on commit, so an interrupted write leaves the earlier
    // answer. A failure is not reported; it only means that this answer is not kept.
    QSaveFile file(setup_.cacheFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(setup_.displayKey.toUtf8() + '\n' + probeLine(probed) + '\n');
    file.commit();
}

} // namespace zefo::host
