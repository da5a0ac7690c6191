/*
 * Parses version texts with one strict pattern and orders the results by semantic versioning
 * precedence. The comparison relies on what the pattern refuses, such as leading zeros, so
 * versions should come from parse().
 */
#include "SemanticVersion.h"

#include <QRegularExpression>

namespace zefo::host {

namespace {

// Compares with ASCII digits on purpose: QChar::isDigit() would also accept digits of other
// scripts.
bool isNumeric(const QString& identifier) {
    for (const QChar c : identifier)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !identifier.isEmpty();
}

// Numeric identifiers have no digit limit of their own, so they are compared as text instead of
// being converted, which could overflow: "9" is below "10" because it is shorter.
std::strong_ordering compareIdentifiers(const QString& a, const QString& b) {
    const bool numericA = isNumeric(a);
    const bool numericB = isNumeric(b);
    if (numericA && numericB) {
        // Leading zeros are refused by parse(), so length orders first, then the digits.
        if (a.size() != b.size())
            return a.size() <=> b.size();
        return QString::compare(a, b) <=> 0;
    }
    if (numericA != numericB)
        return numericA ? std::strong_ordering::less : std::strong_ordering::greater;
    // Compares by character code and case, so "Beta" sorts below "beta".
    return QString::compare(a, b) <=> 0;
}

} // namespace

std::optional<SemanticVersion> SemanticVersion::parse(const QString& text) {
    // Groups 1 to 3 are the numbers, at most 18 digits each so that they fit in quint64. Group 4
    // is the pre-release without its hyphen; build metadata is matched but not kept. "1.0.0-01" is
    // refused, "1.0.0-01a" is accepted.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(0|[1-9][0-9]{0,17})\.(0|[1-9][0-9]{0,17})\.(0|[1-9][0-9]{0,17}))"
                       R"((?:-((?:0|[1-9][0-9]*|[0-9]*[A-Za-z-][0-9A-Za-z-]*))"
                       R"((?:\.(?:0|[1-9][0-9]*|[0-9]*[A-Za-z-][0-9A-Za-z-]*))*))?)"
                       R"((?:\+[0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*)?$)"));
    if (text.size() > 128)
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    SemanticVersion version;
    version.major = match.captured(1).toULongLong();
    version.minor = match.captured(2).toULongLong();
    version.patch = match.captured(3).toULongLong();
    if (match.hasCaptured(4) && !match.captured(4).isEmpty())
        version.preRelease = match.captured(4).split(QLatin1Char('.'));
    return version;
}

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion& other) const {
    if (const auto order =
            std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch);
        order != 0)
        return order;
    // With equal numbers and at least one release, the release wins: 1.2.0-beta is less than
    // 1.2.0, and two releases are equal.
    if (preRelease.isEmpty() || other.preRelease.isEmpty())
        return other.preRelease.size() == 0 ? (preRelease.isEmpty() ? std::strong_ordering::equal
                                                                    : std::strong_ordering::less)
                                            : std::strong_ordering::greater;
    for (qsizetype i = 0; i < std::min(preRelease.size(), other.preRelease.size()); ++i)
        if (const auto order = compareIdentifiers(preRelease.at(i), other.preRelease.at(i));
            order != 0)
            return order;
    // All shared identifiers are equal, so the longer list ranks higher: "beta" is below "beta.1".
    return preRelease.size() <=> other.preRelease.size();
}

} // namespace zefo::host
