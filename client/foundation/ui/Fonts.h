#pragma once

#include <QStringList>

namespace zefo {

// Registers the bundled faces (Onest 400–800, JetBrains Mono) with the application and makes
// Onest the default UI font. Returns the families that were loaded.
QStringList loadBundledFonts();

} // namespace zefo
