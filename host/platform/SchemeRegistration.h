#pragma once

#include <QString>
#include <functional>

namespace zefo::host {

// Registers the running executable as the current user's handler of a URL scheme.
// Linux: a .desktop entry plus `xdg-mime default`; Windows: the HKCU\Software\Classes key.
// Runs without blocking start-up; `done` gets an empty text on success, the error otherwise.
void registerSchemeHandler(const QString& scheme, const QString& executable,
                           std::function<void(const QString& error)> done);

} // namespace zefo::host
