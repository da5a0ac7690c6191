#include "ApiError.h"

namespace zefo {

QString errorText(const std::exception_ptr& failure, const QString& fallback) {
    if (!failure)
        return fallback;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return fallback;
    }
}

} // namespace zefo
