#pragma once

#include <QString>
#include <optional>

namespace zefo {

// Dates, times, relative times and numbers in a formatting locale ("en-US", "ja-JP",
// "ru-RU"; anything else is read as "en-US"). Times are Unix seconds; a missing (or, for
// dates, zero) time shows as "—".
namespace formatting {

QString date(std::optional<qint64> seconds, const QString& tag);
QString dateTime(std::optional<qint64> seconds, const QString& tag);
// A "YYYY-MM-DD" text as day and short month, taken at 00:00 UTC and shown in UTC; the text
// itself when it is not such a date.
QString shortUtcDate(const QString& isoDate, const QString& tag);
// The word-preferring relative phrase ("yesterday", "вчера", "昨日"); under a minute the
// caller's `justNow` text.
QString relativeTime(std::optional<qint64> seconds, qint64 nowSeconds, const QString& tag,
                     const QString& justNow);
QString number(double value, const QString& tag);

} // namespace formatting
} // namespace zefo
