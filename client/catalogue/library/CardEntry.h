#pragma once

#include "ui/PerformerLink.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// One card of a carousel or a grid: a playlist card (title and description, or catalog keys
// for an editorial one) or a release card (cover, title, artists). `link` is where the card
// leads ("" for nowhere); `playable` says whether its play button has something to play,
// which its owner plays by the card's index. QML holds a row of cards as `list<cardEntry>`.
struct CardEntry {
    Q_GADGET
    QML_VALUE_TYPE(cardEntry)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString titleKey MEMBER titleKey)
    Q_PROPERTY(QString descriptionKey MEMBER descriptionKey)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QList<zefo::PerformerLink> artists MEMBER artists)
    Q_PROPERTY(bool playable MEMBER playable)
public:
    QString title;
    QString description;
    QString titleKey;
    QString descriptionKey;
    QString coverUrl;
    QString link;
    QList<PerformerLink> artists;
    bool playable = false;
    bool operator==(const CardEntry&) const = default;
};

} // namespace zefo
