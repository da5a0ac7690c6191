/*
 * Runs timed gain ramps on audio channels. Each ramp is a heap-allocated record with its own clock
 * and timer, held in one list; every timeout recomputes the gain from elapsed time, so late ticks
 * do not stretch the ramp. A finished or cancelled ramp leaves the list at once but is destroyed
 * later from the event loop.
 */
#include "Fades.h"

#include "AudioChannel.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zefo {

double fadeShape(double progress, bool eased) {
    const double p = std::clamp(progress, 0.0, 1.0);
    if (!eased)
        return p;
    const double s = std::sin(p * std::numbers::pi / 2);
    return s * s;
}

double relativeGain(double gain, double volumeSquared) {
    // Avoids dividing by zero at zero volume, where the gain says nothing about the fade's
    // position.
    if (volumeSquared == 0)
        return 1;
    return std::clamp(gain / volumeSquared, 0.0, 1.0);
}

struct Fades::Fade {
    QPointer<AudioChannel> channel;
    double from = 0;
    double to = 0;
    int durationMs = 0;
    bool eased = false;
    std::function<void()> done;
    QElapsedTimer clock;
    QTimer timer;
};

Fades::Fades(VolumeSquared volumeSquared, QObject* parent)
    : QObject(parent)
    , volumeSquared_(std::move(volumeSquared)) {}

Fades::~Fades() = default;

void Fades::fade(AudioChannel* channel, double from, double to, int durationMs, bool eased,
                 std::function<void()> done) {
    auto owned = std::make_unique<Fade>();
    Fade* fade = owned.get();
    fade->channel = channel;
    fade->from = from;
    fade->to = to;
    fade->durationMs = std::max(0, durationMs);
    fade->eased = eased;
    fade->done = std::move(done);
    fade->timer.setTimerType(Qt::PreciseTimer);
    fade->timer.setInterval(kStepMs);
    connect(&fade->timer, &QTimer::timeout, this, [this, fade] { step(fade); });
    fades_.push_back(std::move(owned));
    fade->clock.start();
    fade->timer.start();
    // With a zero duration this call already finishes the fade, so its done action runs before
    // fade() returns.
    step(fade);
}

void Fades::step(Fade* fade) {
    // Halfway through an eased fade from 1 to 0, the shape gives 0.5, so relative is 0.5; with a
    // squared volume of 0.64 the channel gets 0.32.
    const double p =
        fade->durationMs == 0
            ? 1.0
            : std::min(1.0, double(fade->clock.nsecsElapsed()) / 1e6 / fade->durationMs);
    const double relative = fade->from + (fade->to - fade->from) * fadeShape(p, fade->eased);
    if (fade->channel)
        fade->channel->setGain(std::clamp(relative * volumeSquared_(), 0.0, 1.0));
    if (p < 1)
        return;
    auto found = std::find_if(fades_.begin(), fades_.end(),
                              [fade](const auto& entry) { return entry.get() == fade; });
    // A fade cancelled during the calls above is no longer listed, so its done action must not
    // run.
    if (found == fades_.end())
        return;
    std::unique_ptr<Fade> finished = std::move(*found);
    fades_.erase(found);
    // Taken out before retiring, and called last, so that the action may itself start or cancel
    // fades without disturbing the list in use here.
    std::function<void()> done = std::move(finished->done);
    retire(std::move(finished));
    if (done)
        done();
}

void Fades::cancelAll() {
    for (auto& fade : fades_)
        retire(std::move(fade));
    fades_.clear();
}

void Fades::retire(std::unique_ptr<Fade> fade) {
    // A fade may be cancelled or finish inside its own timer's timeout: stop it now and
    // delete it once control is back in the event loop.
    fade->timer.stop();
    fade->timer.disconnect();
    QTimer::singleShot(0, this, [gone = std::shared_ptr<Fade>(std::move(fade))] {});
}

} // namespace zefo
