#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <string>

namespace zefo {

// A catalog's text as toml++ 3.3 can be handed it. Its parser asks whether a non-ASCII
// character is whitespace through a lookup that is undefined for most of them (upstream
// issues 190 and 295): such a character outside a string, or after a multi-line string's
// line-ending backslash, is enough. So the parser is handed ASCII only: every non-ASCII
// character of a string becomes its \u escape and one in a comment a "?". Literal strings
// become basic strings for that, their backslashes and double quotes escaped, so that even a
// quote the parser reads as part of a bare value leads it to nothing but ASCII. Anywhere else
// a non-ASCII character, or text that is not UTF-8, makes the catalog invalid TOML anyway:
// nullopt then, with the reason in `error`.
std::optional<std::string> parserSafeTomlText(QByteArrayView text, QString* error);

} // namespace zefo
