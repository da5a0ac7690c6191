#pragma once

#include <QString>

namespace zefo {

// Lower-cases (Unicode, locale-independent), replaces each "(…)" and then each "[…]" segment
// by a space (shortest match, not across a line break), turns every run of characters that
// are neither letters nor numbers into one space and trims.
QString normaliseKeyText(const QString& text);

// normalised first artist (text up to the first ",") + "|" + normalised title.
QString identityKey(const QString& title, const QString& artist);

// Name comparison for reference resolution: NFKC, trimmed, lower-cased, whitespace runs
// collapsed to one space.
QString normaliseName(const QString& name);
bool namesEqual(const QString& a, const QString& b);

} // namespace zefo
