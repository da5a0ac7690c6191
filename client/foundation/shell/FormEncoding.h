#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <utility>

namespace zefo {

// Percent-encoding as a URI component: letters, digits and - _ . ! ~ * ' ( ) stay.
QString encodeUriComponent(const QString& text);
// application/x-www-form-urlencoded: letters, digits and * - . _ stay, a space is "+".
QString encodeFormValue(const QString& text);
// name=value pairs in the given order, each side form-encoded, joined by "&".
QString formQuery(const QList<std::pair<QString, QString>>& pairs);
// The reverse: "a=1&b=x+y" → {a: "1", b: "x y"}; a repeated name keeps its first value.
QMap<QString, QString> parseFormQuery(const QString& query);

} // namespace zefo
