#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace zefo {

class AudioChannel;

// The share of a fade done at progress p (0 … 1): sin²(p·π/2) when eased, else p.
double fadeShape(double progress, bool eased);

// A channel's gain relative to the squared volume, clamped to 0 … 1; 1 when that is 0.
double relativeGain(double gain, double volumeSquared);

// Gain ramps on output channels, one step every 40 ms on the event loop. Each step sets
// relative × volume², with the volume read at that step, so a volume change during a fade
// takes effect at once.
class Fades : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepMs = 40;
    using VolumeSquared = std::function<double()>;

    explicit Fades(VolumeSquared volumeSquared, QObject* parent = nullptr);
    ~Fades() override;

    // Ramps `channel` from the relative gain `from` to `to` over `durationMs`; the first step
    // runs at once. `done` runs after the last step (not when the fade is cancelled).
    void fade(AudioChannel* channel, double from, double to, int durationMs, bool eased,
              std::function<void()> done = {});
    // Stops every fade at once without running its done action.
    void cancelAll();
    int running() const { return static_cast<int>(fades_.size()); }

private:
    struct Fade;
    void step(Fade* fade);
    void retire(std::unique_ptr<Fade> fade);

    VolumeSquared volumeSquared_;
    std::vector<std::unique_ptr<Fade>> fades_;
};

} // namespace zefo
