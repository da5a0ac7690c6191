/*
 * Splits an address into a decoded path and a parameter map, and joins the two again.
 */
#include "Location.h"

#include "FormEncoding.h"

#include <QUrl>

namespace zefo {

QString normalisePath(const QString& path) {
    QString result = path;
    while (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    if (!result.startsWith(QLatin1Char('/')))
        result.prepend(QLatin1Char('/'));
    return result;
}

Location parseAddress(const QString& address) {
    // The fragment is cut first, so a "?" inside it does not start a query.
    QString rest = address.section(QLatin1Char('#'), 0, 0);
    const qsizetype mark = rest.indexOf(QLatin1Char('?'));
    const QString rawPath = mark >= 0 ? rest.left(mark) : rest;
    Location location;
    // Decoding follows the split at "?", so "%3F" stays in the path.
    location.path = normalisePath(QUrl::fromPercentEncoding(rawPath.toUtf8()));
    if (mark >= 0)
        location.query = parseFormQuery(rest.mid(mark + 1));
    return location;
}

// QMap runs in key order, so "/x?b=1&a=2" comes back as "/x?a=2&b=1".
QString Location::address() const {
    QList<std::pair<QString, QString>> pairs;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs.isEmpty() ? path : path + QLatin1Char('?') + formQuery(pairs);
}

} // namespace zefo
