/*
 * Integrates a damped spring over a span of time and tests whether it has settled; the caller
 * keeps the SpringState between calls.
 */
#include "Spring.h"

#include <algorithm>
#include <cmath>

namespace zefo {

SpringState stepSpring(SpringState state, double target, const SpringParams& params,
                       double seconds) {
    constexpr double step = 1.0 / 480.0;
    const double mass = params.mass > 0 ? params.mass : 1.0;
    // A long stall (a hidden window) must not explode the integration.
    double left = std::min(seconds, 0.1);
    while (left > 1e-9) {
        // The last slice takes the remainder: 0.005 s runs as two full steps and one of about
        // 0.00083 s.
        const double dt = std::min(step, left);
        const double acceleration =
            (-params.stiffness * (state.value - target) - params.damping * state.velocity) / mass;
        // Velocity goes first because the value must move with the updated velocity.
        state.velocity += acceleration * dt;
        state.value += state.velocity * dt;
        left -= dt;
    }
    return state;
}

bool springAtRest(const SpringState& state, double target) {
    return std::abs(state.value - target) < 0.01 && std::abs(state.velocity) < 0.01;
}

} // namespace zefo
