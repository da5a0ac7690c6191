#pragma once

namespace zefo {

// What the client's root reacts to in the session: whether a token is held and whether the
// account is signed in and active (a token and the status "active").
struct AccountSnapshot {
    bool hasToken = false;
    bool isActive = false;
    bool operator==(const AccountSnapshot&) const = default;
};

} // namespace zefo
