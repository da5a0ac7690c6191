#pragma once

#include "qmlsupport/QmlSingleton.h"
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class HostCommands;

// The top bar's outside links: the service's site and the Telegram channel (the app link
// first, its web link when the host could not open that).
class ExternalLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    ExternalLinks(HostCommands* host, QString siteUrl, QString telegramAppLink,
                  QString telegramWebUrl, QObject* parent = nullptr);

    static ExternalLinks* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void openSite();
    Q_INVOKABLE void openTelegram();

private:
    HostCommands* host_;
    QString site_;
    QString telegramApp_;
    QString telegramWeb_;
};

} // namespace zefo
