#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// One HTTP answer of the service.
struct ServiceReply {
    int status = 0; // 0 when the request did not complete
    QByteArray body;
    QMap<QByteArray, QByteArray> headers; // names lower-cased
    QJsonValue json;                      // parsed body, undefined when not JSON

    QJsonObject object() const { return json.toObject(); }
    QString error() const { return object().value(QStringLiteral("error")).toString(); }
    QString message() const { return object().value(QStringLiteral("message")).toString(); }
    // A member by dotted path through nested objects and lists: "user.username", "items.0.id".
    QJsonValue at(const QString& path) const;
};

// Telegram login-widget data signed the way Telegram signs it for the bot token: "hash" is the
// hex HMAC-SHA-256 of the sorted key=value lines under the key SHA-256(bot token).
QJsonObject signTelegramWidgetData(QJsonObject fields, const QString& botToken);

// Starts the real zefo-service (--port 0 --memory by default) as a child process and talks to
// it over real HTTP. Requests block on a local event loop until answered (10 s at most).
class ServiceFixture {
public:
    ServiceFixture();
    ~ServiceFixture();
    ServiceFixture(const ServiceFixture&) = delete;
    ServiceFixture& operator=(const ServiceFixture&) = delete;

    // Starts the service with extra command-line arguments and environment variables; false
    // (with the reason in lastError()) when it did not print its address within 20 s.
    bool start(const QStringList& extraArguments = {},
               const QMap<QString, QString>& environment = {});
    void stop();
    bool isRunning() const;

    QUrl baseUrl() const { return m_baseUrl; }
    QString origin() const { return m_baseUrl.toString(QUrl::StripTrailingSlash); }
    // Password of the demo accounts (a fresh random ZEFO_DEMO_PASSWORD per start).
    QString demoPassword() const { return m_demoPassword; }
    QString lastError() const { return m_error; }
    QByteArray serviceErrorOutput();

    ServiceReply request(const QByteArray& method, const QString& path, const QByteArray& body = {},
                         const QString& token = {},
                         const QList<QPair<QByteArray, QByteArray>>& headers = {});
    ServiceReply get(const QString& path, const QString& token = {});
    ServiceReply post(const QString& path, const QJsonObject& body, const QString& token = {});
    ServiceReply put(const QString& path, const QJsonObject& body, const QString& token = {});
    ServiceReply del(const QString& path, const QString& token = {});

    // Sends `bytes` as they are on a connection of its own and reads one response: what came
    // before the service closed, the response was complete or `waitMs` passed (status 0 then).
    ServiceReply exchangeRaw(const QByteArray& bytes, int waitMs = 5000);

    // POSTs a multipart form with one file part.
    ServiceReply upload(const QString& path, const QByteArray& fieldName, const QString& fileName,
                        const QByteArray& contentType, const QByteArray& data,
                        const QString& token);

    // Signs in with e-mail and the demo password; returns the token, or empty on failure.
    QString signIn(const QString& email);
    // Signs in as a demo account by its name: "admin", "listener", "pending" or "banned".
    QString signInAs(const QString& demoName);

    QNetworkAccessManager& network() { return m_network; }

private:
    ServiceReply finish(QNetworkReply* reply);

    QProcess m_process;
    QNetworkAccessManager m_network;
    QUrl m_baseUrl;
    QString m_demoPassword;
    QString m_error;
};
