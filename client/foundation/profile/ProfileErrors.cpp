/*
 * Turns a caught exception, carried as an exception_ptr, into what the profile screens show. Both
 * functions rethrow it to sort it by type, so the pointer must not be null.
 */
#include "ProfileErrors.h"

#include "api/ApiError.h"

namespace zefo {

ShownError loadFailure(const std::exception_ptr& failure, const QString& fallbackKey) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError& error) {
        // The key stays set beside the message, so there is a text to show even when the message
        // is empty.
        return {fallbackKey, error.message()};
    } catch (...) {
        // A lost connection or a reply that is not a profile: nothing the listener can read.
        return {fallbackKey, QString()};
    }
}

QString avatarFailureKey(const std::exception_ptr& failure, const QString& fallbackKey) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError& error) {
        const QString code = error.code().value_or(QString());
        // Either sign is enough: a 413 without a code and another status with the code
        // file_too_large both give the same text. The 415 test below works alike.
        if (error.status() == 413 || code == QLatin1String("file_too_large"))
            return ProfileTexts::kTooLarge;
        if (error.status() == 415 || code == QLatin1String("unsupported_file_type"))
            return ProfileTexts::kWrongType;
        return fallbackKey;
    } catch (...) {
        return fallbackKey;
    }
}

} // namespace zefo
