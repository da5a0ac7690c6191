#pragma once

#include "RendererProbe.h"

#include <QProcessEnvironment>
#include <QString>
#include <memory>

namespace zefo::host {

// Whether the desktop's OpenGL is a rasterizer running on the CPU (Mesa's llvmpipe, softpipe
// and swrast, lavapipe, SwiftShader, Windows' basic render driver): Qt Quick's own software
// scene graph draws the same screens at a fraction of its cost and memory.
bool isSoftwareRasterizer(QStringView renderer);
// A user's own QT_QUICK_BACKEND or QSG_RHI_BACKEND decides instead of us.
bool backendChosenByUser(const QProcessEnvironment& environment);

enum class SceneGraph { QtDefault, Software };
// Software where OpenGL rasterizes on the CPU or is missing altogether.
SceneGraph sceneGraphFor(const ProbedRenderer& probed);

// Picks the scene graph before the first window. The first start on a display asks a child
// process (in parallel with the rest of start-up) and keeps the answer in the cache; later
// starts take the kept answer at once and refresh it in the background after the first frame,
// so a new graphics driver counts from the next start.
class SceneGraphChoice {
public:
    struct Setup {
        QString program;    // what runs the probe (this program)
        QString cacheFile;  // where the answer is kept
        QString displayKey; // the answer holds for this platform and display only
        QProcessEnvironment environment;
        int probeTimeoutMs = 3000;
    };

    explicit SceneGraphChoice(Setup setup);
    ~SceneGraphChoice();

    // Waits for a running first probe if need be (bounded) and sets the window's graphics API.
    SceneGraph applyBeforeFirstWindow();
    void refreshAfterFirstFrame();

    // How the choice was made, for the log.
    QString reason() const { return reason_; }

private:
    std::optional<ProbedRenderer> readCache() const;
    void writeCache(const ProbedRenderer& probed) const;
    void keepWhenDone(RendererProbe& probe);

    Setup setup_;
    bool userChoice_ = false;
    std::optional<ProbedRenderer> cached_;
    std::unique_ptr<RendererProbe> probe_;
    QString reason_;
};

} // namespace zefo::host
