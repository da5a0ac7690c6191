#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The hue of a name: h = (h × 31 + code point) mod 2^32 over the trimmed name ("?" when it is
// empty), then h mod 360.
int avatarHue(const QString& name);
// The first code point of the trimmed name, upper-cased, or "?".
QString avatarInitial(const QString& name);

// The placeholder's colours for QML: oklch(46% 0.11 H) behind oklch(96% 0.03 H).
class AvatarStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString initial(const QString& name) const { return avatarInitial(name); }
    Q_INVOKABLE int hue(const QString& name) const { return avatarHue(name); }
    Q_INVOKABLE QColor background(const QString& name) const;
    Q_INVOKABLE QColor foreground(const QString& name) const;
};

} // namespace zefo
