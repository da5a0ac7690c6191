#pragma once

#include <QLoggingCategory>

namespace zefo {

// Sign-in and session diagnostics. Never log a token, a verifier or a code.
Q_DECLARE_LOGGING_CATEGORY(lcSession)

} // namespace zefo
