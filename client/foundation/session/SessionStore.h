#pragma once

#include "BrowserVerifier.h"
#include "SessionState.h"
#include "store/Store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

namespace zefo {

class ApiClient;
class CredentialStore;
class HostCommands;

// Milliseconds since the Unix epoch; replaceable so that tests can move time.
using Clock = std::function<qint64()>;
Clock systemClock();

struct SessionOptions {
    QString siteOrigin; // web site origin, no trailing slash: the hand-off page lives there
    Clock now = systemClock();
};

// Who the user is: the bearer token across restarts, the account, the four ways of signing
// in, the account check and sign-out. Every action runs on the one event loop; overlapping
// answers are checked against the attempt counter, the token or the hand-off state when they
// arrive.
class SessionStore : public QObject, public Store<SessionState> {
    Q_OBJECT
public:
    static inline const QString kLoginFailed = QStringLiteral("Не удалось войти");
    static inline const QString kWidgetFailed = QStringLiteral("Не удалось войти через Telegram");
    static inline const QString kBotStartFailed =
        QStringLiteral("Не удалось начать вход через Telegram");
    static inline const QString kBrowserFailed = QStringLiteral("Не удалось открыть браузер");
    static inline const QString kBrowserExpired =
        QStringLiteral("Вход устарел — нажмите «Войти через браузер» ещё раз");
    static inline const QString kRedeemFailed = QStringLiteral("Не удалось войти через браузер");
    static inline const QString kServerUnreachable =
        QStringLiteral("Не удалось связаться с сервером");

    // `storedToken` is a token known before the store is made; the program starts without
    // one and reads zefo.token with loadStoredToken. `host` is null outside the desktop shell.
    SessionStore(ApiClient& api, CredentialStore& credentials, HostCommands* host,
                 SessionOptions options, std::optional<QString> storedToken,
                 QObject* parent = nullptr);
    ~SessionStore() override;

    // Reads zefo.token once at start-up, while the window is being built: until it is read
    // the state says `readingStoredToken` (no screen but the empty gate), then the token,
    // if any, is the session's. A token from a sign-in that finished meanwhile is kept.
    QCoro::Task<> loadStoredToken();

    QCoro::Task<> login(QString email, QString password);
    QCoro::Task<> loginWithTelegramWidget(QJsonObject widgetUser);
    QCoro::Task<> startTelegramLogin();
    void cancelTelegramLogin();
    QCoro::Task<> startBrowserLogin();
    QCoro::Task<> cancelBrowserLogin();
    QCoro::Task<> completeBrowserLogin(QString code);
    QCoro::Task<> logout();
    QCoro::Task<> restore();
    // The user has read that this sign-in will not be remembered.
    void dismissNotRemembered();

    // The Telegram bot's user name (without "@"), or nothing when the service does not say.
    QCoro::Task<std::optional<QString>> fetchTelegramBotUsername();

    QCoro::Task<> openExternal(QString url);

    // Hooks of the stores that follow the account: run after every successful sign-in
    // (load the liked tracks, forced) and on sign-out (forget the profile and the likes).
    void setAfterSignIn(std::function<void()> fn) { afterSignIn_ = std::move(fn); }
    void setAfterLogout(std::function<void()> fn) { afterLogout_ = std::move(fn); }

private:
    struct SignInAttempt {
        std::optional<SignInResult> result;
        std::exception_ptr failure;
    };
    // A sign-in request whose reply must be a SignInResult; a reply of another shape fails.
    QCoro::Task<SignInAttempt> requestSignIn(QString path, QJsonObject body);
    QCoro::Task<> finishSignIn(SignInResult result);
    QCoro::Task<> signInWith(QString path, QJsonObject body, QString fallback);
    QCoro::Task<> restoreFromAccessChange();
    QCoro::Task<std::optional<QString>> readVerifier();
    QCoro::Task<> clearVerifier();
    // Clears the verifier and returns the hand-off to "idle", showing `error` when given;
    // false when the store is gone.
    QCoro::Task<bool> endBrowserLogin(std::optional<QString> error);

    ApiClient& api_;
    CredentialStore& credentials_;
    HostCommands* host_;
    SessionOptions options_;
    int telegramAttempt_ = 0;
    bool accessRestoreRunning_ = false;
    std::optional<BrowserVerifier> memoryVerifier_;
    std::function<void()> afterSignIn_;
    std::function<void()> afterLogout_;
};

} // namespace zefo
