#pragma once

#include <QString>
#include <optional>

namespace zefo {

// The secret half of the browser hand-off: the desktop keeps the verifier, the browser only
// ever sees its challenge.
struct BrowserVerifier {
    static constexpr qint64 kLifetimeMs = 600'000;

    QString verifier;     // 64 lowercase hex digits
    qint64 createdAt = 0; // Unix time in ms

    // 32 bytes from the system's secure random source.
    static BrowserVerifier create(qint64 nowMs);

    // {"verifier", "createdAt"} as stored under zefo.app_login.verifier.
    QString toJson() const;

    bool isFresh(qint64 nowMs) const { return nowMs - createdAt <= kLifetimeMs; }
};

// Reading the stored value: Unreadable when it is not JSON at all (the caller then falls
// back to its memory copy); Invalid when it is JSON without a text `verifier` and a numeric
// `createdAt`.
struct StoredVerifier {
    enum class Kind { Valid, Invalid, Unreadable };
    Kind kind = Kind::Unreadable;
    BrowserVerifier value;
};
StoredVerifier parseStoredVerifier(const QString& text);

// Lowercase hex of SHA-256 over the UTF-8 bytes of the verifier text.
QString challengeFor(const QString& verifier);

} // namespace zefo
