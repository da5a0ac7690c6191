/*
 * Translates the session store's state into property reads and change signals for QML. Getters
 * read the store's current state on each call; announce compares the new state with the previous
 * one and emits a signal for what differs. Actions are passed to the store and their tasks
 * dropped, so results come back as later state changes. The bot user name is the exception: it is
 * fetched and kept here.
 */
#include "SessionObject.h"

#include "SessionStore.h"
#include "api/ApiAddresses.h"

#include <QPointer>

namespace zefo {

SessionObject::SessionObject(SessionStore& store, const ApiAddresses& addresses, QObject* parent)
    : QObject(parent)
    , store_(store)
    , addresses_(addresses) {
    // The callback captures this, so the subscription must not outlive the object. watch_ is the
    // last member declared and therefore the first one destroyed.
    watch_ = store_.subscribe(
        [this](const SessionState& now, const SessionState& prev) { announce(now, prev); });
}

SessionObject::~SessionObject() = default;

void SessionObject::announce(const SessionState& now, const SessionState& prev) {
    // Only the presence of a token counts: replacing one token with another emits nothing here,
    // since signedIn stays true.
    if (now.token.has_value() != prev.token.has_value())
        Q_EMIT signedInChanged();
    if (now.user != prev.user)
        Q_EMIT userChanged();
    if (now.isLoading != prev.isLoading)
        Q_EMIT isLoadingChanged();
    if (now.error != prev.error)
        Q_EMIT errorChanged();
    if (now.telegramStatus != prev.telegramStatus)
        Q_EMIT telegramStatusChanged();
    if (now.telegramBotUrl != prev.telegramBotUrl)
        Q_EMIT telegramBotUrlChanged();
    if (now.sessionError != prev.sessionError)
        Q_EMIT sessionErrorChanged();
    if (now.browserLoginStatus != prev.browserLoginStatus)
        Q_EMIT browserLoginStatusChanged();
    if (now.browserLoginUrl != prev.browserLoginUrl)
        Q_EMIT browserLoginUrlChanged();
    if (now.signInNotRemembered != prev.signInNotRemembered)
        Q_EMIT signInNotRememberedChanged();
    // gateKind is computed from several fields, so both states go through chooseScreen. When a
    // stored token has been read, the kind goes from Blank to Loading; an account with status
    // "pending" then makes it Pending, and an active one makes it Blank again. The empty path
    // keeps the hand-off page out of the answer.
    if (chooseScreen({}, now).gateKind != chooseScreen({}, prev).gateKind)
        Q_EMIT gateKindChanged();
}

// With no account, or without that member in it, the result is an empty string.
QString SessionObject::member(const QString& name) const {
    const auto& user = store_.state().user;
    return user ? user->value(name).toString() : QString();
}

bool SessionObject::signedIn() const {
    return store_.state().token.has_value();
}
bool SessionObject::hasUser() const {
    return store_.state().user.has_value();
}
QString SessionObject::userId() const {
    return member(QStringLiteral("id"));
}
QString SessionObject::userName() const {
    return member(QStringLiteral("username"));
}
QString SessionObject::avatarUrl() const {
    const QString url = member(QStringLiteral("avatar_url"));
    // An empty address is not resolved, so QML can still tell that there is no picture.
    return url.isEmpty() ? QString() : addresses_.resolveMediaUrl(url);
}
QString SessionObject::userEmail() const {
    return member(QStringLiteral("email"));
}
bool SessionObject::hasTelegram() const {
    const auto& user = store_.state().user;
    if (!user)
        return false;
    const QJsonValue id = user->value(QStringLiteral("telegram_id"));
    // A missing key reads as undefined and an explicit null as null; both mean not linked, while
    // any other value counts as linked.
    return !id.isUndefined() && !id.isNull();
}
QString SessionObject::userRole() const {
    return member(QStringLiteral("role"));
}
QString SessionObject::userStatus() const {
    return member(QStringLiteral("status"));
}
bool SessionObject::isLoading() const {
    return store_.state().isLoading;
}
QString SessionObject::error() const {
    return store_.state().error.value_or(QString());
}
TelegramStatus::Value SessionObject::telegramStatus() const {
    return store_.state().telegramStatus;
}
QString SessionObject::telegramBotUrl() const {
    return store_.state().telegramBotUrl.value_or(QString());
}
QString SessionObject::sessionError() const {
    return store_.state().sessionError.value_or(QString());
}
BrowserLoginStatus::Value SessionObject::browserLoginStatus() const {
    return store_.state().browserLoginStatus;
}
QString SessionObject::browserLoginUrl() const {
    return store_.state().browserLoginUrl.value_or(QString());
}
GateKind::Value SessionObject::gateKind() const {
    return chooseScreen({}, store_.state()).gateKind;
}

// The call returns at the store's first suspension. Progress and failure show up through isLoading
// and error.
void SessionObject::login(const QString& email, const QString& password) {
    store_.login(email, password);
}
void SessionObject::startTelegramLogin() {
    store_.startTelegramLogin();
}
void SessionObject::cancelTelegramLogin() {
    store_.cancelTelegramLogin();
}
void SessionObject::startBrowserLogin() {
    store_.startBrowserLogin();
}
void SessionObject::cancelBrowserLogin() {
    store_.cancelBrowserLogin();
}
bool SessionObject::signInNotRemembered() const {
    return store_.state().signInNotRemembered;
}
void SessionObject::dismissNotRemembered() {
    store_.dismissNotRemembered();
}
void SessionObject::logout() {
    store_.logout();
}
void SessionObject::restore() {
    store_.restore();
}
void SessionObject::openExternal(const QString& url) {
    store_.openExternal(url);
}

void SessionObject::fetchTelegramConfig() {
    // The lambda captures nothing because captures live in the lambda object, which is gone once
    // this statement ends, while the coroutine may still be suspended. Parameters are copied into
    // the coroutine frame; the QPointer among them tells whether this object survived the wait.
    [](QPointer<SessionObject> self, SessionStore& store) -> QCoro::Task<> {
        const std::optional<QString> name = co_await store.fetchTelegramBotUsername();
        // An unchanged name emits no signal, so repeated fetches do not disturb bindings.
        if (!self || !name || *name == self->botUsername_)
            co_return;
        self->botUsername_ = *name;
        Q_EMIT self->botUsernameChanged();
    }(this, store_);
}

} // namespace zefo
