#pragma once

namespace zefo {

// A damped spring given as stiffness, damping and mass (the physical parametrisation):
// acceleration = (−stiffness × (x − target) − damping × v) / mass.
struct SpringParams {
    double stiffness = 380;
    double damping = 36;
    double mass = 1;
};

struct SpringState {
    double value = 0;
    double velocity = 0;
};

// Advances the spring by `seconds` in small fixed steps (semi-implicit Euler, 1/480 s).
SpringState stepSpring(SpringState state, double target, const SpringParams& params,
                       double seconds);

// At rest: within 0.01 of the target and slower than 0.01 per second.
bool springAtRest(const SpringState& state, double target);

} // namespace zefo
