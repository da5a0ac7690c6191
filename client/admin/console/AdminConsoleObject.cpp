/*
 * Keeps the administration console in step with the session and the route. followAccount() turns
 * the session into a token for the sections, and followRoute() turns the address into the open
 * section and user. Opening or closing something only changes the route; the fields follow when
 * the history reports back. Reloads come from the timer, window focus, the page appearing and
 * changes of place or account, and pass through reloadCurrent(), which does nothing without an
 * admin on the console's route.
 */
#include "AdminConsoleObject.h"

#include "mapping/JsonFields.h"
#include "rules/AdminRules.h"
#include "session/SessionState.h"
#include "shell/NavigationHistory.h"
#include "store/Store.h"

#include <QDateTime>
#include <QUrl>

namespace zefo {

// The sections receive `context_`, so it is declared before them. Its callbacks use members that
// are declared later, so a section must not call them from its constructor.
AdminConsoleObject::AdminConsoleObject(AdminService& service, Store<SessionState>& session,
                                       NavigationHistory& history, QObject* parent)
    : QObject(parent)
    , service_(service)
    , session_(session)
    , history_(history)
    , context_{service, [this] { return selfId_; }, [this] { checkPending(); },
               [this](QString id) { openUser(id); }, [this] { closeUser(); }}
    , overview_(context_)
    , users_(context_)
    , userPage_(context_)
    , access_(context_)
    , requests_(context_)
    , jobs_(context_)
    , audit_(context_) {
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &AdminConsoleObject::reloadCurrent);
    followSession_ =
        session_.subscribe([this](const SessionState&, const SessionState&) { followAccount(); });
    followHistory_ = history_.store().subscribe(
        [this](const NavigationState&, const NavigationState&) { followRoute(); });
    followAccount();
    followRoute();
}

AdminConsoleObject::~AdminConsoleObject() = default;

QStringList AdminConsoleObject::sections() const {
    return adminSections();
}

AdminSection& AdminConsoleObject::current() {
    // An opened user covers the section it was opened from, so only the user page reloads then.
    if (!userId_.isEmpty())
        return userPage_;
    if (section_ == QLatin1String("users"))
        return users_;
    if (section_ == QLatin1String("requests"))
        return requests_;
    if (section_ == QLatin1String("jobs"))
        return jobs_;
    if (section_ == QLatin1String("audit"))
        return audit_;
    if (section_ == QLatin1String("access"))
        return access_;
    return overview_;
}

void AdminConsoleObject::followAccount() {
    const SessionState& state = session_.state();
    const QJsonObject user = state.user.value_or(QJsonObject());
    const bool admin =
        state.token && !state.token->isEmpty() && textField(user, "role") == QLatin1String("admin");
    // An account that is not an admin counts as having no token. If the role changes from admin
    // while the session token stays `abc`, the token here goes from `abc` to empty and the
    // sections are told.
    const QString token = admin ? *state.token : QString();
    selfId_ = displayField(user, "id");
    if (admin != isAdmin_) {
        isAdmin_ = admin;
        emit accountChanged();
    }
    if (token == token_)
        return;
    token_ = token;
    for (AdminSection* section : std::initializer_list<AdminSection*>{
             &overview_, &users_, &userPage_, &access_, &requests_, &jobs_, &audit_})
        section->setToken(token);
    // The flag belonged to the previous token. A check still running for that token drops its
    // answer when it finds the token changed.
    if (hasPending_) {
        hasPending_ = false;
        emit hasPendingChanged();
    }
    if (shown_ && inConsole_ && isAdmin_) {
        reloadCurrent();
        checkPending();
    }
    // The argument equals the current value, so the page does not count as appearing and nothing
    // is loaded a second time.
    setShown(shown_); // the refresh runs only for an admin
}

void AdminConsoleObject::followRoute() {
    const Location& location = history_.location();
    const bool inConsole = location.path == QLatin1String("/admin");
    inConsole_ = inConsole;
    if (!inConsole) {
        refresh_.stop();
        return;
    }
    const QString section = adminSection(location.query.value(QStringLiteral("section")));
    const QString user = location.query.value(QStringLiteral("user"));
    // The history reports other navigation too; the same place must not reload or restart the
    // timer.
    if (section == section_ && user == userId_)
        return;
    section_ = section;
    userId_ = user;
    // The user page gets its id before the view is told and before the reload, so both meet the
    // new user. An empty id means that no user is open.
    userPage_.setUserId(user);
    emit placeChanged();
    if (shown_) {
        reloadCurrent();
        refresh_.start(); // the 15 s count starts again with the new section
    }
}

void AdminConsoleObject::reloadCurrent() {
    if (!isAdmin_ || !inConsole_)
        return;
    current().reload();
}

void AdminConsoleObject::setShown(bool shown) {
    const bool appears = shown && !shown_;
    shown_ = shown;
    if (!shown_ || !isAdmin_ || !inConsole_) {
        refresh_.stop();
        return;
    }
    // A repeated call must not restart the count: if one comes 10 s into the interval, the next
    // reload is still due 5 s later.
    if (!refresh_.isActive())
        refresh_.start();
    if (appears) {
        reloadCurrent();
        checkPending();
    }
}

void AdminConsoleObject::windowFocused() {
    if (shown_)
        reloadCurrent();
}

QString AdminConsoleObject::address(const QString& section, const QString& user) const {
    QString address = QStringLiteral("/admin?section=") + section;
    // Only the user id is encoded, as the callers pass section names that have been through
    // adminSection(). Section `users` with id `a&b` gives `/admin?section=users&user=a%26b`.
    if (!user.isEmpty())
        address += QStringLiteral("&user=") + QString::fromLatin1(QUrl::toPercentEncoding(user));
    return address;
}

void AdminConsoleObject::openSection(const QString& section) {
    history_.route(address(adminSection(section), QString()));
}

void AdminConsoleObject::openUser(const QString& id) {
    // The section stays in the address, so that closeUser() returns to it.
    if (!id.isEmpty())
        history_.route(address(section_, id));
}

void AdminConsoleObject::closeUser() {
    history_.route(address(section_, QString()));
}

QCoro::Task<> AdminConsoleObject::checkPending() {
    if (!isAdmin_ || token_.isEmpty())
        co_return;
    QPointer self(this);
    // Numbers the checks so that only the latest one counts: if check 5 starts while check 4
    // waits, the answer to 4 is dropped even if it arrives last.
    const quint64 check = ++pendingCheck_;
    const QString token = token_;
    std::optional<int> total;
    try {
        const AdminService::UserQuery query{QString(), QStringLiteral("pending"), QString(), 1, 1};
        total = (co_await service_.users(token, query)).total;
    } catch (...) {
        // A failed check leaves the flag as it was.
    }
    // `self` is tested first because the later conditions read members of an object that may be
    // gone.
    if (!self || !total || check != pendingCheck_ || token != token_)
        co_return;
    const bool pending = *total > 0;
    if (pending != hasPending_) {
        hasPending_ = pending;
        emit hasPendingChanged();
    }
}

// The console keeps a reference to the service, which is therefore declared first and destroyed
// last.
AdminConsole::AdminConsole(ApiClient& api, Store<SessionState>& session, NavigationHistory& history,
                           LocaleStore& locale)
    : service_(api)
    , format_(locale, [] { return QDateTime::currentSecsSinceEpoch(); })
    , console_(service_, session, history) {}

} // namespace zefo
