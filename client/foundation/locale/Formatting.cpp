/*
 * Formats dates, relative times and numbers through ICU and hands them back as QString. The date
 * functions turn seconds into the milliseconds ICU expects and share withSkeleton, which lets the
 * locale choose order and punctuation. Each call builds its own ICU formatter, so calls share no
 * changing state. An ICU failure never reaches the caller as an error: a substitute text is
 * returned instead.
 */
#include "Formatting.h"

#include <QDate>
#include <QTimeZone>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <array>
#include <cmath>
#include <memory>

namespace zefo::formatting {

namespace {

const QString kMissing = QStringLiteral("—");

// Only these full tags match, so a bare "ru" is formatted as en-US.
icu::Locale icuLocale(const QString& tag) {
    if (tag == QStringLiteral("ru-RU"))
        return icu::Locale("ru", "RU");
    if (tag == QStringLiteral("ja-JP"))
        return icu::Locale("ja", "JP");
    return icu::Locale("en", "US");
}

// Both types hold UTF-16, so the buffer can be read as QChar. QString copies it, which lets
// callers pass a local string.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Formats `ms` with the locale's best pattern for a skeleton such as "yMMMd".
QString withSkeleton(double ms, const QString& tag, const char* skeleton, bool utc) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icuLocale(tag);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return kMissing;
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    icu::SimpleDateFormat format(pattern, locale, status);
    // ICU calls do nothing once status holds a failure, so this one check covers both the pattern
    // lookup and the formatter.
    if (U_FAILURE(status))
        return kMissing;
    // Without this the formatter uses the default time zone. It takes ownership of the zone passed
    // in.
    if (utc)
        format.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    icu::UnicodeString out;
    format.format(ms, out);
    return fromIcu(out);
}

} // namespace

QString date(std::optional<qint64> seconds, const QString& tag) {
    if (!seconds || *seconds == 0)
        return kMissing;
    // Converted to double before multiplying, so a huge qint64 cannot overflow.
    return withSkeleton(double(*seconds) * 1000.0, tag, "yMMMd", false);
}

// Unlike date(), a zero here is a real time and is formatted as the epoch. In the skeleton, "jj"
// asks for the locale's own hour style, 12-hour in en-US and 24-hour in ru-RU.
QString dateTime(std::optional<qint64> seconds, const QString& tag) {
    if (!seconds)
        return kMissing;
    return withSkeleton(double(*seconds) * 1000.0, tag, "MMMdjjmm", false);
}

QString shortUtcDate(const QString& isoDate, const QString& tag) {
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (!day.isValid())
        return isoDate;
    const double ms = double(day.startOfDay(QTimeZone::utc()).toMSecsSinceEpoch());
    // Shown in UTC to match the line above: in a zone five hours behind, midnight UTC on 5 March
    // would print as 4 March.
    return withSkeleton(ms, tag, "MMMd", true);
}

QString relativeTime(std::optional<qint64> seconds, qint64 nowSeconds, const QString& tag,
                     const QString& justNow) {
    if (!seconds)
        return kMissing;
    const double delta = double(*seconds - nowSeconds);
    struct Unit {
        double length;
        URelativeDateTimeUnit unit;
    };
    // The order must stay from longest to shortest, because the loop takes the first unit that
    // fits into the distance.
    static constexpr std::array<Unit, 6> units{{{31536000, UDAT_REL_UNIT_YEAR},
                                                {2592000, UDAT_REL_UNIT_MONTH},
                                                {604800, UDAT_REL_UNIT_WEEK},
                                                {86400, UDAT_REL_UNIT_DAY},
                                                {3600, UDAT_REL_UNIT_HOUR},
                                                {60, UDAT_REL_UNIT_MINUTE}}};
    for (const Unit& unit : units) {
        if (unit.length > std::abs(delta))
            continue;
        // Halves go up, towards positive infinity: -1.5 → -1, 1.5 → 2.
        const double amount = std::floor(delta / unit.length + 0.5);
        UErrorCode status = U_ZERO_ERROR;
        icu::RelativeDateTimeFormatter formatter(icuLocale(tag), nullptr, UDAT_STYLE_LONG,
                                                 UDISPCTX_CAPITALIZATION_NONE, status);
        icu::UnicodeString out;
        formatter.format(amount == 0 ? 0.0 : amount, unit.unit, out, status);
        return U_SUCCESS(status) ? fromIcu(out) : kMissing;
    }
    return justNow;
}

QString number(double value, const QString& tag) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(icuLocale(tag), status));
    // The value is known even if the formatter is not, so it is shown unlocalised rather than as
    // missing.
    if (U_FAILURE(status))
        return QString::number(value);
    icu::UnicodeString out;
    format->format(value, out);
    return fromIcu(out);
}

} // namespace zefo::formatting
