#pragma once

// The console over the running service, without views: a session store holding whoever signed
// in, the shell's history for the route, and a network that records what was sent.
#include "ServiceFixture.h"
#include "api/ApiClient.h"
#include "console/AdminConsoleObject.h"
#include "shell/NavigationHistory.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

// The real network, recording every request ("PUT /admin/users/7") and how many were in flight
// at once per method. Requests to a `refused` path go to a closed local port instead, so they
// fail as a dead service would.
class RecordingNetwork : public QNetworkAccessManager {
public:
    QStringList sent; // method and path, in order
    QList<QUrl> urls;
    QSet<QString> refused;
    QMap<QString, int> inFlight;
    QMap<QString, int> mostInFlight;

    int count(const QString& method, const QString& path) const {
        return int(sent.count(method + QLatin1Char(' ') + path));
    }
    int countUnder(const QString& prefix) const {
        int n = 0;
        for (const QString& entry : sent)
            n += entry.section(QLatin1Char(' '), 1).startsWith(prefix) ? 1 : 0;
        return n;
    }
    QList<QUrl> urlsOf(const QString& path) const {
        QList<QUrl> found;
        for (const QUrl& url : urls)
            if (url.path() == path)
                found << url;
        return found;
    }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        const QString method =
            op == GetOperation    ? QStringLiteral("GET")
            : op == PutOperation  ? QStringLiteral("PUT")
            : op == PostOperation ? QStringLiteral("POST")
            : op == DeleteOperation
                ? QStringLiteral("DELETE")
                : QString::fromLatin1(
                      request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray());
        sent << method + QLatin1Char(' ') + request.url().path();
        urls << request.url();
        QNetworkRequest target = request;
        if (refused.contains(request.url().path())) {
            QUrl url = request.url();
            url.setPort(9); // discard: nothing listens there
            target.setUrl(url);
        }
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, target, data);
        mostInFlight[method] = qMax(mostInFlight[method], ++inFlight[method]);
        QObject::connect(reply, &QNetworkReply::finished, this,
                         [this, method] { --inFlight[method]; });
        return reply;
    }
};

namespace zefo {

struct AdminRig {
    explicit AdminRig(ServiceFixture& service)
        : api(ApiAddresses(service.origin()), &network)
        , service_(service) {}

    // Signs in as a demo account ("admin", "listener", …) as the session store would hold it.
    bool signInAs(const QString& demoName) {
        const QString token = service_.signInAs(demoName);
        if (token.isEmpty())
            return false;
        const QJsonObject user = service_.get(QStringLiteral("/auth/me"), token).object();
        session.update([&](SessionState& state) {
            state.token = token;
            state.user = user;
        });
        return true;
    }
    QString token() const { return session.state().token.value_or(QString()); }

    // Routes to `address` with the console's page on screen.
    void open(const QString& address) {
        history.route(address);
        console.setShown(true);
    }
    // Waits until `section` holds data (or an error) and no load runs.
    static bool settled(AdminSection& section, int ms = 10000) {
        return QTest::qWaitFor(
            [&] { return !section.loading() && (section.hasData() || !section.error().isEmpty()); },
            ms);
    }

    RecordingNetwork network;
    ApiClient api;
    Store<SessionState> session;
    NavigationHistory history;
    AdminService adminService{api};
    AdminConsoleObject console{adminService, session, history};

private:
    ServiceFixture& service_;
};

// A value of a row of a console list, by its property name.
inline QVariant rowValue(RowModel& model, int row, const char* name) {
    const QHash<int, QByteArray> roles = model.roleNames();
    return model.data(model.index(row), roles.key(name));
}

inline QStringList column(RowModel& model, const char* name) {
    QStringList values;
    for (int row = 0; row < model.count(); ++row)
        values << rowValue(model, row, name).toString();
    return values;
}

} // namespace zefo
