/*
 * Lets QML resolve a media URL by calling Media.resolve, which passes it to the ApiAddresses held
 * here.
 */
#pragma once

#include "api/ApiAddresses.h"
#include "qmlsupport/QmlSingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

// resolveMediaUrl for views (the avatar's image).
class MediaUrls : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Media)
    QML_SINGLETON
public:
    explicit MediaUrls(ApiAddresses addresses, QObject* parent = nullptr)
        : QObject(parent)
        , addresses_(std::move(addresses)) {}

    // The constructor needs addresses, so the QML engine cannot default-construct the singleton
    // and calls this instead.
    static MediaUrls* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QString resolve(const QString& url) const {
        return addresses_.resolveMediaUrl(url);
    }

private:
    ApiAddresses addresses_;
};

} // namespace zefo
