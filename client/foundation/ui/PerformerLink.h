#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// One name of a performer line and the page it opens. QML holds a line as
// `list<performerLink>` and reads `name` and `address`.
struct PerformerLink {
    Q_GADGET
    QML_VALUE_TYPE(performerLink)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString address MEMBER address)
public:
    QString name;
    QString address;
    bool operator==(const PerformerLink&) const = default;
};

} // namespace zefo
