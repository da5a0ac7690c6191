#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <string>

namespace zefo {

// A catalog's text as toml++ 3.3 can be handed it. Its parser asks whether a non-ASCII
// character is whitespace through a lookup that is undefined for most of them (upstream
// issues 190 and 295): such a character outside a string, or after a multi-line string's
// line-ending backslash, is enough. So every non-ASCII character of a basic string becomes
// its \u escape and one in a comment a "?"; literal strings keep theirs (the parser only
// copies them). Anywhere else a non-ASCII character, or text that is not UTF-8, makes the
// catalog invalid TOML anyway: nullopt then, with the reason in `error`.
std::optional<std::string> parserSafeTomlText(QByteArrayView text, QString* error);

} // namespace zefo
