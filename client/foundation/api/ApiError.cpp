/*
 * Turns failures into what callers and users see: replyError builds an ApiError from a reply's
 * status and JSON body, and errorText picks the message to show.
 */
#include "ApiError.h"

#include <QJsonObject>
#include <QJsonValue>

namespace zefo {

ApiError replyError(const QString& path, int status, const QJsonValue& value) {
    // Null, an array or any other non-object becomes an empty object here, giving no code and the
    // built message below.
    const QJsonObject body = value.toObject();
    std::optional<QString> code;
    if (body.value(QStringLiteral("error")).isString())
        code = body.value(QStringLiteral("error")).toString();
    QString message = body.value(QStringLiteral("message")).toString();
    if (!body.value(QStringLiteral("message")).isString())
        message = QStringLiteral("Запрос %1 завершился с кодом %2").arg(path).arg(status);
    return ApiError(status, code, message);
}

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
