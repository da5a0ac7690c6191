#pragma once

#include <QString>
#include <exception>

namespace zefo {

// What a failed load shows: the service's own message when it sent one, else the text of
// `key` in the listener's language.
struct ShownError {
    QString key;
    QString message;
    bool operator==(const ShownError&) const = default;
};

ShownError loadFailure(const std::exception_ptr& failure, const QString& fallbackKey);

// The locale key that tells why a photo change failed. The service's refusals (too large,
// not an image) get their own texts, so the listener reads them in their own language;
// anything else is `fallbackKey`.
QString avatarFailureKey(const std::exception_ptr& failure, const QString& fallbackKey);

namespace ProfileTexts {
inline const QString kLoadFailed = QStringLiteral("pages.profile.errors.load_failed");
inline const QString kNotFound = QStringLiteral("pages.profile.not_found");
inline const QString kUploadFailed = QStringLiteral("pages.profile.errors.upload_failed");
inline const QString kRemoveFailed = QStringLiteral("pages.profile.errors.remove_failed");
inline const QString kTooLarge = QStringLiteral("pages.profile.errors.too_large");
inline const QString kWrongType = QStringLiteral("pages.profile.errors.wrong_type");
} // namespace ProfileTexts

} // namespace zefo
