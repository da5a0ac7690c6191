#pragma once

#include <QString>
#include <optional>

namespace zefo {

// The hand-off code of a `zefo:` link: the scheme must be "zefo" and the query parameter
// `code` exactly 48 hex digits (either case); host and path are not looked at.
std::optional<QString> parseAuthLink(const QString& url);

// "zefo://auth?code=" + code.
QString authLink(const QString& code);

// Exactly `length` hex digits, either case.
bool isHexText(const QString& text, qsizetype length);

} // namespace zefo
