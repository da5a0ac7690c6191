/*
 * Runs the ways of signing in, the account check and signing out as coroutines that publish
 * progress through update. Password, widget and browser sign-in send their request through
 * requestSignIn, the bot sign-in polls, and success in each ends in finishSignIn. The store may be
 * destroyed or its state changed during any wait, so coroutines hold a QPointer to it and check
 * that, and often the state too, before going on. Storage writes and removals go through the
 * credential store and can take long.
 */
#include "SessionStore.h"

#include "CredentialStore.h"
#include "OpenExternal.h"
#include "SessionLog.h"
#include "api/ApiClient.h"
#include "api/ApiError.h"
#include "desktop/HostCommands.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

namespace zefo {

namespace {

// A reply that does not have the promised shape: shown through the caller's fallback text.
struct MalformedReply {};

// The options are returned as a named value, which callers keep in a local variable while the
// request is awaited.
RequestOptions post(QJsonObject body, QString token = {}) {
    RequestOptions options;
    options.method = QStringLiteral("POST");
    options.body = std::move(body);
    options.token = std::move(token);
    return options;
}

// The bot sign-in start reply, checked: a loop without a positive interval would spin.
struct BotStart {
    QString code;
    QString botUrl;
    qint64 expiresInMs = 0;
    qint64 intervalMs = 0;
};

// A reply that is not an object becomes an empty one and fails the checks below. Seconds become
// milliseconds: expires_in 300 and interval 2 give 300000 and 2000.
BotStart parseBotStart(const QJsonValue& reply) {
    const QJsonObject object = reply.toObject();
    const QJsonValue code = object.value(QStringLiteral("code"));
    const QJsonValue botUrl = object.value(QStringLiteral("bot_url"));
    const QJsonValue expiresIn = object.value(QStringLiteral("expires_in"));
    const QJsonValue interval = object.value(QStringLiteral("interval"));
    if (!code.isString() || !botUrl.isString() || !expiresIn.isDouble() || !interval.isDouble() ||
        interval.toDouble() <= 0)
        throw MalformedReply{};
    return {code.toString(), botUrl.toString(), qint64(expiresIn.toDouble() * 1000),
            qint64(interval.toDouble() * 1000)};
}

// Failures of the host's opener are plain texts, not error objects: they show the fallback.
std::exception_ptr shownFailure(std::exception_ptr failure) {
    // Rethrowing is how the type held by an exception_ptr is found out; anything but a host
    // failure is passed on unchanged.
    try {
        std::rethrow_exception(failure);
    } catch (const HostCommandError&) {
        return nullptr;
    } catch (...) {
        return failure;
    }
}

} // namespace

// Milliseconds since the epoch. The store reads time through options_.now, so another clock can
// take this one's place.
Clock systemClock() {
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}

SessionStore::SessionStore(ApiClient& api, CredentialStore& credentials, HostCommands* host,
                           SessionOptions options, std::optional<QString> storedToken,
                           QObject* parent)
    : QObject(parent)
    , Store(SessionState{.token = std::move(storedToken)})
    , api_(api)
    , credentials_(credentials)
    , host_(host)
    , options_(std::move(options)) {
    // Every refusal of the account (401, 403 pending/banned) re-reads it; events that arrive
    // while such a re-read is running are dropped.
    connect(&api_, &ApiClient::accessChanged, this, [this] {
        // The re-read is itself a request that can be refused and raise this signal again; without
        // the flag, one refusal could start an endless chain.
        if (!accessRestoreRunning_)
            restoreFromAccessChange();
    });
}

SessionStore::~SessionStore() = default;

QCoro::Task<> SessionStore::loadStoredToken() {
    // self turns null if the store is destroyed while the coroutine is suspended. After each
    // co_await it must be checked before a member is touched.
    QPointer self(this);
    // While this is set the screen choice is the blank gate, so a user with a stored token does
    // not see the sign-in screen flash by.
    update([](SessionState& s) { s.readingStoredToken = true; });
    const CredentialRead read = co_await credentials_.read(kTokenCredential);
    if (!self)
        co_return;
    update([&read](SessionState& s) {
        s.readingStoredToken = false;
        // A sign-in may have finished during the read; its newer token must not be replaced by the
        // stored one. A missing, failed or empty read leaves the user signed out.
        if (!s.token && read.status == CredentialRead::Status::Found && !read.value.isEmpty())
            s.token = read.value;
    });
}

QCoro::Task<> SessionStore::finishSignIn(SignInResult result) {
    QPointer self(this);
    // A refused write does not stop the sign-in; it only sets the notice below.
    const bool remembered = co_await credentials_.write(kTokenCredential, result.token);
    if (!self)
        co_return;
    // Token and account change in one update, so subscribers do not see the new token beside the
    // old account.
    update([&](SessionState& s) {
        s.signInNotRemembered = !remembered;
        s.token = result.token;
        s.user = result.user;
        s.isLoading = false;
        s.error.reset();
        s.sessionError.reset();
    });
    // Called after the update, so the callback already finds the user signed in.
    if (afterSignIn_)
        afterSignIn_();
}

// A failed request does not throw out of here. The attempt holds either a result or a failure,
// never both, so callers can check self before they handle either.
QCoro::Task<SessionStore::SignInAttempt> SessionStore::requestSignIn(QString path,
                                                                     QJsonObject body) {
    // Built outside the awaited expression: g++ 12 cannot keep braced lists alive across it.
    const RequestOptions request = post(std::move(body));
    SignInAttempt attempt;
    try {
        attempt.result = parseSignInResult(co_await api_.apiRequest(path, request));
        if (!attempt.result)
            throw MalformedReply{};
    } catch (...) {
        attempt.failure = std::current_exception();
    }
    co_return attempt;
}

// isLoading stays on until the failure branch or finishSignIn turns it off, which includes the
// wait for the credential store.
QCoro::Task<> SessionStore::signInWith(QString path, QJsonObject body, QString fallback) {
    QPointer self(this);
    update([](SessionState& s) {
        s.isLoading = true;
        s.error.reset();
    });
    const SignInAttempt attempt = co_await requestSignIn(path, std::move(body));
    if (!self)
        co_return;
    if (attempt.failure) {
        update([&](SessionState& s) {
            s.error = errorText(attempt.failure, fallback);
            s.isLoading = false;
        });
        co_return;
    }
    co_await finishSignIn(*attempt.result);
}

QCoro::Task<> SessionStore::login(QString email, QString password) {
    return signInWith(QStringLiteral("/auth/login"),
                      {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}},
                      kLoginFailed);
}

QCoro::Task<> SessionStore::loginWithTelegramWidget(QJsonObject widgetUser) {
    return signInWith(QStringLiteral("/auth/telegram/login"), std::move(widgetUser), kWidgetFailed);
}

QCoro::Task<> SessionStore::startTelegramLogin() {
    QPointer self(this);
    // Each start or cancel takes a new number. If attempt 1 is sleeping when the user cancels, the
    // counter becomes 2, and attempt 1 sees the mismatch when it wakes and leaves without touching
    // the state.
    const int attempt = ++telegramAttempt_;
    // self is tested first because the counter is a member of the store.
    const auto current = [&] { return self && attempt == telegramAttempt_; };
    // Inside the desktop shell no browser tab is opened ahead of time; the bot chat is
    // opened by the host once its address is known.
    update([](SessionState& s) {
        s.telegramStatus = TelegramStatus::Starting;
        s.telegramBotUrl.reset();
        s.error.reset();
    });

    BotStart start;
    // The failure is kept rather than shown at once, since an attempt that has been replaced must
    // not report its error over the newer one.
    std::exception_ptr failure;
    try {
        const RequestOptions startRequest = post(QJsonObject{});
        start = parseBotStart(
            co_await api_.apiRequest(QStringLiteral("/auth/telegram/bot/start"), startRequest));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!current())
        co_return;
    if (failure) {
        update([&](SessionState& s) {
            s.telegramStatus = TelegramStatus::Error;
            s.error = errorText(failure, kBotStartFailed);
        });
        co_return;
    }

    update([&](SessionState& s) {
        s.telegramStatus = TelegramStatus::Waiting;
        s.telegramBotUrl = start.botUrl;
    });
    openExternal(start.botUrl); // not awaited; its failure is ignored

    // Built outside the awaited expressions: g++ 12 cannot keep braced lists alive across them.
    const RequestOptions pollRequest = post(QJsonObject{{QStringLiteral("code"), start.code}});
    // The lifetime counts from the arrival of the start reply.
    const qint64 deadline = options_.now() + start.expiresInMs;
    // The sleep comes before the poll, so the last poll can fall after the deadline. Leaving
    // request time aside, a lifetime of 10 s with an interval of 4 s polls at 4, 8 and 12 s, then
    // expires.
    while (options_.now() < deadline) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(start.intervalMs));
        if (!current())
            co_return;
        std::optional<SignInResult> result;
        bool gone = false;
        try {
            const QJsonValue reply =
                co_await api_.apiRequest(QStringLiteral("/auth/telegram/bot/poll"), pollRequest);
            if (reply.toObject().value(QStringLiteral("status")).toString() ==
                QStringLiteral("ready"))
                result = parseSignInResult(reply); // a malformed "ready" counts as a failed poll
        } catch (const ApiError& error) {
            // Status 410 means the code is gone for good, so waiting stops at once and the sign-in
            // shows as Expired.
            gone = error.status() == 410;
        } catch (...) {
            // Network trouble and server errors: keep polling until the deadline.
        }
        // Checked again because the user may have cancelled during the request as well as during
        // the sleep.
        if (!current())
            co_return;
        if (gone)
            break;
        if (result) {
            // The bot sign-in goes idle first, so its waiting view does not linger while
            // finishSignIn waits for the credential store.
            update([](SessionState& s) {
                s.telegramStatus = TelegramStatus::Idle;
                s.telegramBotUrl.reset();
            });
            co_await finishSignIn(*result);
            co_return;
        }
    }
    if (!current())
        co_return;
    update([](SessionState& s) {
        s.telegramStatus = TelegramStatus::Expired;
        s.telegramBotUrl.reset();
    });
}

void SessionStore::cancelTelegramLogin() {
    // A running poll loop is not interrupted; it ends by itself at its next check of the number.
    ++telegramAttempt_;
    update([](SessionState& s) {
        s.telegramStatus = TelegramStatus::Idle;
        s.telegramBotUrl.reset();
    });
}

QCoro::Task<> SessionStore::startBrowserLogin() {
    QPointer self(this);
    // Ends a bot sign-in that is still polling before the browser takes over.
    cancelTelegramLogin();
    update([](SessionState& s) { s.error.reset(); });

    std::exception_ptr failure;
    try {
        const BrowserVerifier verifier = BrowserVerifier::create(options_.now());
        // The memory copy is set before the write, so the hand-off can be completed even if the
        // credential store refuses the verifier; the result of the write is not needed.
        memoryVerifier_ = verifier;
        co_await credentials_.write(kVerifierCredential, verifier.toJson());
        if (!self)
            co_return;
        // The address carries only the challenge computed from the verifier. The verifier itself
        // is sent later, when the code is redeemed.
        const QString url = options_.siteOrigin + QStringLiteral("/app-login?challenge=") +
                            challengeFor(verifier.verifier);
        update([&](SessionState& s) {
            s.browserLoginStatus = BrowserLoginStatus::Waiting;
            s.browserLoginUrl = url;
        });
        // The qualified name picks the free function. The member of the same name hides it, and
        // that one swallows the failure that has to be shown here.
        co_await zefo::openExternal(host_, url);
    } catch (...) {
        failure = std::current_exception();
    }
    // Handled after the try block because co_await is not allowed inside a catch handler.
    if (!self || !failure)
        co_return;
    co_await endBrowserLogin(errorText(shownFailure(failure), kBrowserFailed));
}

// Returns false when the store was destroyed during the wait. Without an error the error field is
// left as it is, not cleared.
QCoro::Task<bool> SessionStore::endBrowserLogin(std::optional<QString> error) {
    QPointer self(this);
    co_await clearVerifier();
    if (!self)
        co_return false;
    update([&](SessionState& s) {
        s.browserLoginStatus = BrowserLoginStatus::Idle;
        s.browserLoginUrl.reset();
        if (error)
            s.error = error;
    });
    co_return true;
}

QCoro::Task<std::optional<QString>> SessionStore::readVerifier() {
    QPointer self(this);
    const CredentialRead read = co_await credentials_.read(kVerifierCredential);
    if (!self)
        co_return std::nullopt;
    const qint64 now = options_.now();
    // The memory copy is the starting point. A valid stored verifier replaces it and a stored one
    // judged invalid discards it; a missing entry, a failed read or unreadable text leaves it
    // standing.
    std::optional<BrowserVerifier> found = memoryVerifier_;
    if (read.status == CredentialRead::Status::Found) {
        const StoredVerifier stored = parseStoredVerifier(read.value);
        if (stored.kind == StoredVerifier::Kind::Valid)
            found = stored.value;
        else if (stored.kind == StoredVerifier::Kind::Invalid)
            found.reset();
        // Unreadable: the memory copy stands.
    }
    // The memory copy ages like the stored one: a hand-off older than its lifetime is over
    // wherever the verifier was kept.
    if (found && found->isFresh(now))
        co_return found->verifier;
    // Stale, or stored without the promised fields: the hand-off is over.
    if (found || read.status == CredentialRead::Status::Found)
        co_await clearVerifier();
    co_return std::nullopt;
}

QCoro::Task<> SessionStore::clearVerifier() {
    // Memory is cleared before the wait, so a hand-off link that arrives meanwhile cannot use that
    // copy.
    memoryVerifier_.reset();
    co_await credentials_.remove(kVerifierCredential);
}

QCoro::Task<> SessionStore::cancelBrowserLogin() {
    QPointer self(this);
    update([](SessionState& s) {
        s.browserLoginStatus = BrowserLoginStatus::Idle;
        s.browserLoginUrl.reset();
    });
    // Once the verifier is gone, a link from the cancelled hand-off is answered with the expired
    // message.
    co_await clearVerifier();
}

// Redeems the code from a hand-off link together with the verifier kept on this side. A link that
// arrives while the user is signed in, or while another is being redeemed, is ignored without a
// message.
QCoro::Task<> SessionStore::completeBrowserLogin(QString code) {
    QPointer self(this);
    const auto busy = [this] {
        return state().token.has_value() ||
               state().browserLoginStatus == BrowserLoginStatus::Completing;
    };
    if (busy())
        co_return;
    const std::optional<QString> verifier = co_await readVerifier();
    // A second delivery of a link may have overtaken this one while the verifier was read.
    if (!self || busy())
        co_return;
    if (!verifier) {
        update([](SessionState& s) {
            s.browserLoginStatus = BrowserLoginStatus::Idle;
            s.browserLoginUrl.reset();
            s.error = kBrowserExpired;
        });
        co_return;
    }
    // No co_await lies between the busy check and this update, so of two deliveries of a link only
    // one gets past it.
    update([](SessionState& s) {
        s.browserLoginStatus = BrowserLoginStatus::Completing;
        s.error.reset();
    });

    QJsonObject redeem{{QStringLiteral("code"), code}, {QStringLiteral("verifier"), *verifier}};
    const SignInAttempt attempt =
        co_await requestSignIn(QStringLiteral("/auth/app/redeem"), std::move(redeem));
    if (!self)
        co_return;
    std::optional<QString> error;
    if (attempt.failure)
        error = errorText(attempt.failure, kRedeemFailed);
    // The user is in before the hand-off goes idle: the token's write may wait on a keyring
    // prompt, and meanwhile a second delivery of the link must find the sign-in busy.
    if (attempt.result) {
        co_await finishSignIn(*attempt.result);
        if (!self)
            co_return;
    }
    // Runs after a failed redeem too, which removes the verifier: trying again takes a new browser
    // sign-in, not the same link.
    co_await endBrowserLogin(error);
}

QCoro::Task<> SessionStore::logout() {
    QPointer self(this);
    cancelTelegramLogin();
    // The state is cleared before the first wait, so the user is out at once even if the
    // credential store is slow. A restore still in flight then finds that its token no longer
    // matches and drops its answer.
    update([](SessionState& s) {
        s.browserLoginStatus = BrowserLoginStatus::Idle;
        s.browserLoginUrl.reset();
        s.token.reset();
        s.user.reset();
        s.error.reset();
        s.sessionError.reset();
        s.signInNotRemembered = false;
    });
    // Runs with the state already signed out, but before the stored credentials are removed.
    if (afterLogout_)
        afterLogout_();
    co_await clearVerifier();
    if (!self)
        co_return;
    co_await credentials_.remove(kTokenCredential);
}

void SessionStore::dismissNotRemembered() {
    update([](SessionState& s) { s.signInNotRemembered = false; });
}

QCoro::Task<> SessionStore::restore() {
    QPointer self(this);
    if (!state().token)
        co_return;
    // A copy, because the state may hold another token, or none, by the time the reply comes.
    const QString token = *state().token;
    QJsonValue reply;
    std::exception_ptr failure;
    bool refused = false;
    try {
        const RequestOptions request{.token = token};
        reply = co_await api_.apiRequest(QStringLiteral("/auth/me"), request);
        if (!reply.isObject())
            throw MalformedReply{};
    } catch (const ApiError& error) {
        // Only 401 leads to signing out. Other failures, such as a lost network or a 403, keep the
        // token.
        refused = error.status() == 401;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // An answer about a token that is no longer ours (signed out, or signed in anew) is old.
    if (!self || state().token != token)
        co_return;
    if (refused) {
        co_await logout();
        co_return;
    }
    update([&](SessionState& s) {
        if (failure) {
            // The account last reported stays in place. The gate shows Offline only if there was
            // none; a user already in the main layout stays there.
            s.sessionError = errorText(failure, kServerUnreachable);
        } else {
            s.user = reply.toObject();
            s.sessionError.reset();
        }
    });
}

QCoro::Task<> SessionStore::restoreFromAccessChange() {
    QPointer self(this);
    accessRestoreRunning_ = true;
    // restore keeps request failures to itself, so a failed check still reaches the line that
    // lowers the flag.
    co_await restore();
    if (self)
        accessRestoreRunning_ = false;
}

QCoro::Task<std::optional<QString>> SessionStore::fetchTelegramBotUsername() {
    try {
        const QJsonValue reply = co_await api_.apiRequest(QStringLiteral("/auth/telegram/config"));
        const QJsonValue name = reply.toObject().value(QStringLiteral("bot_username"));
        if (name.isString() && !name.toString().isEmpty())
            co_return name.toString();
    } catch (...) {
        // Without the configuration the screens simply have no bot user name.
    }
    // A failed request, a missing name and an empty name all look the same to the caller.
    co_return std::nullopt;
}

// Takes the address by value because callers may drop the task, as the bot sign-in does, and the
// text must live as long as the coroutine.
QCoro::Task<> SessionStore::openExternal(QString url) {
    try {
        co_await zefo::openExternal(host_, url);
    } catch (...) {
        qCDebug(lcSession) << "the system could not open an address";
    }
}

} // namespace zefo
