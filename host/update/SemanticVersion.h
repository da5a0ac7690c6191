#pragma once

#include <QString>
#include <QStringList>

#include <compare>
#include <optional>

namespace zefo::host {

// A semantic version: MAJOR.MINOR.PATCH, an optional pre-release ("-beta.2") and build
// metadata ("+abc", ignored in comparisons). Anything else is not a version.
struct SemanticVersion {
    quint64 major = 0;
    quint64 minor = 0;
    quint64 patch = 0;
    QStringList preRelease; // dot-separated identifiers; empty for a release

    static std::optional<SemanticVersion> parse(const QString& text);

    // Precedence as semantic versioning orders it: a release is above its pre-releases;
    // numeric identifiers compare as numbers and below alphanumeric ones.
    std::strong_ordering operator<=>(const SemanticVersion& other) const;
    bool operator==(const SemanticVersion& other) const {
        return (*this <=> other) == std::strong_ordering::equal;
    }
};

} // namespace zefo::host
