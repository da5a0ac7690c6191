#pragma once

#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSet>

// The real network, counting the requests made per path and keeping their addresses.
// Requests to a `refused` path go to a closed local port instead, so that they fail as a
// dead service would.
class CountingNetwork : public QNetworkAccessManager {
public:
    QMap<QString, int> counts;
    QList<QUrl> urls;
    QSet<QString> refused;
    int count(const QString& path) const { return counts.value(path); }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        counts[request.url().path()] += 1;
        urls << request.url();
        if (!refused.contains(request.url().path()))
            return QNetworkAccessManager::createRequest(op, request, data);
        QNetworkRequest deadEnd = request;
        QUrl url = request.url();
        url.setPort(9); // discard: nothing listens there
        deadEnd.setUrl(url);
        return QNetworkAccessManager::createRequest(op, deadEnd, data);
    }
};
