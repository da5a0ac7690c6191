/*
 * Lets session tests run the real client against a running service while the test controls the
 * desktop host, the network moment and the credentials. The harness wires these into the stores it
 * makes, and the free functions play the browser's and the bot's part in a sign-in.
 */
#include "SessionHarness.h"

#include <QCoro/QCoroTask>
#include <QTcpServer>
#include <QUrlQuery>

using namespace zefo;

HostReply RecordingHost::invoke(const QString& command, const QJsonObject& args) {
    if (command == QStringLiteral("open_url")) {
        // A refused address is not recorded, so opened lists successes only.
        if (openFails)
            return HostReply::failure(QStringLiteral("failed to open url"));
        opened << args.value(QStringLiteral("url")).toString();
        return HostReply::success();
    }
    if (command == QStringLiteral("current_deep_links")) {
        if (initialLinksFail)
            return HostReply::failure(QStringLiteral("no links"));
        return HostReply::success(QJsonArray::fromStringList(initialLinks));
    }
    return HostReply::failure(QStringLiteral("unknown command: ") + command);
}

Subscription RecordingHost::subscribe(const QString& event, EventHandler handler) {
    if (event != kDeepLinkEvent)
        return {};
    // Function objects cannot be compared, so the shared pointer serves as the identity by which
    // the subscription removes its handler. The subscription captures this host, which must
    // outlive it.
    auto entry = std::make_shared<EventHandler>(std::move(handler));
    handlers_.push_back(entry);
    return Subscription([this, entry] { std::erase(handlers_, entry); });
}

bool RecordingHost::deliver(const QStringList& links) {
    // Works on a copy, so a handler may unsubscribe during delivery without upsetting the loop.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        (*handler)(QJsonArray::fromStringList(links));
    return !handlers.empty();
}

QNetworkReply* ObservedNetwork::createRequest(Operation op, const QNetworkRequest& request,
                                              QIODevice* data) {
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, data);
    // The reply exists but the event loop has not run since, so the hook acts before any answer.
    if (onRequest)
        onRequest(request.url().path(), reply);
    return reply;
}

// Without a given store the harness's own memory store is used; it is declared before the
// reference and so already exists.
SessionHarness::SessionHarness(const QString& serviceOrigin, CredentialStore* store)
    : api(ApiAddresses(serviceOrigin), &network)
    , credentials(store ? *store : memory)
    , siteOrigin(serviceOrigin) {}

// The store works with the harness's members, so the harness must outlive it.
std::unique_ptr<SessionStore> SessionHarness::makeStore(std::optional<QString> token, Clock clock) {
    return std::make_unique<SessionStore>(api, credentials, &commands,
                                          SessionOptions{siteOrigin, std::move(clock)},
                                          std::move(token));
}

QString openedChallenge(const RecordingHost& host) {
    if (host.opened.isEmpty())
        return {};
    return QUrlQuery(QUrl(host.opened.last())).queryItemValue(QStringLiteral("challenge"));
}

// Returns an empty string when the answer holds no code.
QString handOff(ServiceFixture& service, const QString& demoName, const QString& challenge) {
    const QString token = service.signInAs(demoName);
    const ServiceReply reply = service.post(QStringLiteral("/auth/app/handoff"),
                                            {{QStringLiteral("challenge"), challenge}}, token);
    return reply.object().value(QStringLiteral("code")).toString();
}

int confirmInBotChat(ServiceFixture& service, const QString& botUrl, qint64 telegramId,
                     const QString& name) {
    // The code travels in the start parameter of the bot's address.
    const QString code = QUrlQuery(QUrl(botUrl)).queryItemValue(QStringLiteral("start"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("code"), code);
    form.addQueryItem(QStringLiteral("telegram_id"), QString::number(telegramId));
    form.addQueryItem(QStringLiteral("name"), name);
    return service
        .request("POST", QStringLiteral("/telegram/bot/confirm"),
                 form.toString(QUrl::FullyEncoded).toUtf8(), {},
                 {{"Content-Type", "application/x-www-form-urlencoded"}})
        .status;
}

// Port 0 lets the system choose. The probe closes on return, leaving the port free but not
// reserved.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
