/*
 * Turns raw seconds, ISO dates and numbers into display text through the shared formatting
 * helpers. The locale is read from the store on each call rather than kept, so a call made after a
 * language switch already uses the new one.
 */
#include "AdminFormat.h"

#include "locale/Formatting.h"
#include "locale/LocaleStore.h"

namespace zefo {

namespace {

// Maps zero and negative seconds to no value, so a missing time is not formatted as a date in
// 1970.
std::optional<qint64> present(qint64 seconds) {
    return seconds > 0 ? std::optional<qint64>(seconds) : std::nullopt;
}

} // namespace

AdminFormat::AdminFormat(LocaleStore& locale, Clock clock, QObject* parent)
    : QObject(parent)
    , locale_(locale)
    , clock_(std::move(clock)) {}

QString AdminFormat::date(qint64 seconds) const {
    return formatting::date(present(seconds), locale_.formattingLocale());
}

QString AdminFormat::dateTime(qint64 seconds) const {
    return formatting::dateTime(present(seconds), locale_.formattingLocale());
}

QString AdminFormat::shortDate(const QString& isoDate) const {
    return formatting::shortUtcDate(isoDate, locale_.formattingLocale());
}

// The clock is read on each call, so the same time yields a newer text when asked again later.
QString AdminFormat::relative(qint64 seconds) const {
    return formatting::relativeTime(present(seconds), clock_(), locale_.formattingLocale(),
                                    locale_.t(QStringLiteral("admin.just_now")));
}

QString AdminFormat::number(double value) const {
    return formatting::number(value, locale_.formattingLocale());
}

} // namespace zefo
