#pragma once

#include <QString>
#include <functional>

namespace zefo::host {

// Registers the running executable as the current user's handler of a URL scheme.
// Linux: a .desktop entry plus `xdg-mime default`; Windows: the HKCU\Software\Classes key.
// Runs without blocking start-up; `done` gets an empty text on success, the error otherwise.
void registerSchemeHandler(const QString& scheme, const QString& executable,
                           std::function<void(const QString& error)> done);

// Whether the desktop knows a handler for links of `scheme` (for example "tg"): opening such
// a link without one "succeeds" on Linux and then does nothing. Linux asks `xdg-mime` (at
// most two seconds); Windows looks for the scheme's URL Protocol key.
bool hasSchemeHandler(const QString& scheme);

} // namespace zefo::host
