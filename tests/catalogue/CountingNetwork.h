#pragma once

#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

// The real network, counting the requests made per path and keeping their addresses.
class CountingNetwork : public QNetworkAccessManager {
public:
    QMap<QString, int> counts;
    QList<QUrl> urls;
    int count(const QString& path) const { return counts.value(path); }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        counts[request.url().path()] += 1;
        urls << request.url();
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};
