#pragma once

#include <memory>

namespace zefo {

class PlayerStore;

// The desktop's media keys and now-playing widgets (MPRIS on the session bus) kept in step
// with the player for as long as this lives. Without a session bus it stays silent.
class SystemMediaControls {
public:
    explicit SystemMediaControls(PlayerStore& player);
    ~SystemMediaControls();
    bool isAvailable() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace zefo
