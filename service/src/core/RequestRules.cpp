/*
 * Stores body limits under keys such as "POST /a"; the method is upper-cased but the path must
 * match exactly, and a route without an entry gets the default BodyLimit.
 */
#include "core/RequestRules.h"

namespace {

QString routeKey(const QByteArray& method, const QString& path) {
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

} // namespace

void RequestRules::setBodyLimit(const QByteArray& method, const QString& path,
                                const BodyLimit& limit) {
    m_bodyLimits.insert(routeKey(method, path), limit);
}

RequestRules::BodyLimit RequestRules::bodyLimit(const QByteArray& method,
                                                const QString& path) const {
    return m_bodyLimits.value(routeKey(method, path), BodyLimit{});
}
