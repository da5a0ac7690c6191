#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// One album or single in an artist page's grid: its cover, title, year and page. QML holds
// a grid as `list<releaseTile>`.
struct ReleaseTile {
    Q_GADGET
    QML_VALUE_TYPE(releaseTile)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl)
    Q_PROPERTY(QString link MEMBER link)
public:
    QString title;
    QString subtitle;
    QString coverUrl;
    QString link;
    bool operator==(const ReleaseTile&) const = default;
};

} // namespace zefo
