#pragma once

#include "ServiceFixture.h"
#include "api/ApiClient.h"
#include "desktop/HostCommands.h"
#include "session/CredentialStore.h"
#include "session/SessionStore.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QStringList>
#include <functional>
#include <memory>

// The host as the client sees it across the bridge: open_url is recorded (and can be made to
// fail, as the host does for a refused address), the first-launch links are configurable, and
// deep-link events can be sent as a later launch would.
class RecordingHost final : public zefo::HostChannel {
public:
    QStringList opened;
    bool openFails = false;
    QStringList initialLinks;
    bool initialLinksFail = false;

    zefo::HostReply invoke(const QString& command, const QJsonObject& args) override;
    zefo::Subscription subscribe(const QString& event, EventHandler handler) override;
    // Sends one deep-link event; false when nobody listens.
    bool deliver(const QStringList& links);
    int listeners() const { return int(handlers_.size()); }

private:
    std::vector<std::shared_ptr<EventHandler>> handlers_;
};

// A network manager that lets a test act at the moment a request leaves, before any answer
// can arrive (everything runs on one thread).
class ObservedNetwork final : public QNetworkAccessManager {
public:
    std::function<void(const QString& path, QNetworkReply* reply)> onRequest;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override;
};

// A clock the test moves by hand.
struct TestClock {
    qint64 now = 1'800'000'000'000;
    zefo::Clock clock() {
        return [this] { return now; };
    }
};

// One client's view of a running service: API client, host, credentials and the store.
class SessionHarness {
public:
    explicit SessionHarness(const QString& serviceOrigin,
                            zefo::CredentialStore* credentials = nullptr);

    std::unique_ptr<zefo::SessionStore> makeStore(std::optional<QString> token = std::nullopt,
                                                  zefo::Clock clock = zefo::systemClock());

    ObservedNetwork network;
    zefo::ApiClient api;
    RecordingHost host;
    zefo::HostCommands commands{&host};
    zefo::MemoryCredentials memory;
    zefo::CredentialStore& credentials;
    QString siteOrigin;
};

// Runs a coroutine of the store to its end on the test's event loop.
template <class Task> void finish(Task&& task) {
    QCoro::waitFor(std::forward<Task>(task));
}

// The challenge that the browser was sent to, from the address opened last.
QString openedChallenge(const RecordingHost& host);

// What a browser does on the hand-off page: signs in as `demoName` and asks for a code.
QString handOff(ServiceFixture& service, const QString& demoName, const QString& challenge);

// What the bot chat's "Войти в ZEFO" button does: binds the code to a Telegram user.
int confirmInBotChat(ServiceFixture& service, const QString& botUrl, qint64 telegramId,
                     const QString& name);

// A port nothing listens on right now.
quint16 freePort();
