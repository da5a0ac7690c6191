#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace zefo {

// Where the client is: the path with trailing slashes removed ("/" when nothing is left) and
// the query parameters.
struct Location {
    QString path = QStringLiteral("/");
    QMap<QString, QString> query;
    bool operator==(const Location&) const = default;

    QString address() const;
};

// "/profile/?id=7" → {"/profile", {id: "7"}}. Query parts are read as form parameters
// ("+" is a space); a fragment is ignored; a relative path gains its leading "/".
Location parseAddress(const QString& address);
// Trailing slashes removed, "/" when nothing is left.
QString normalisePath(const QString& path);

} // namespace zefo
