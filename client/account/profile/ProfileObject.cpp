/*
 * Feeds the profile page from three sources: the route, the session and the listener's own profile
 * store. A change in any of them runs refresh(), which decides whose page it is and starts the
 * load from the store or through the public page loader. The getters keep no copies: they read
 * whichever source `own_` selects at the moment of the call, so `own_` must be current before
 * `changed` goes out. Photo changes pass through saveAvatar(), which leaves their progress and
 * error in the store.
 */
#include "ProfileObject.h"

#include "ProfileRoute.h"
#include "api/ApiClient.h"
#include "api/ApiError.h"
#include "profile/ProfileStore.h"
#include "session/SessionStore.h"
#include "shell/DetailAddresses.h"
#include "shell/NavigationHistory.h"

#include <QJsonValue>
#include <QPointer>
#include <stdexcept>

namespace zefo {

namespace {

// Another listener's page. An id the service does not know, a lost connection or a reply
// that is not a user all read as "User not found" in the listener's language; any other
// refusal shows the service's message.
PageLoad<PublicUser>::Loader publicUserLoader(ApiClient& api, SessionStore& session) {
    // The captures belong to the loader's closure, not to the coroutine's frame, and are used only
    // before the first suspension. The id is taken by value, so it stays valid across the wait.
    return [&api, &session](QString id) -> QCoro::Task<PublicUser> {
        const QString token = session.state().token.value_or(QString());
        // Encoding keeps the id within one path segment: `a/b` is sent as `a%2Fb`.
        const QString path =
            QStringLiteral("/users/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
        RequestOptions options{.token = token};
        QJsonValue reply;
        try {
            QCoro::Task<QJsonValue> call = api.apiRequest(path, std::move(options));
            reply = co_await std::move(call);
        } catch (const ApiError& error) {
            if (error.status() != 404)
                throw;
            // The empty text leaves the page without a message of its own, so the view falls back
            // to the text of errorKey().
            throw std::runtime_error(std::string());
        } catch (const std::exception&) {
            throw std::runtime_error(std::string());
        }
        try {
            co_return readPublicUser(reply);
        } catch (const std::exception&) {
            throw std::runtime_error(std::string());
        }
    };
}

} // namespace

ProfileObject::ProfileObject(NavigationHistory& history, SessionStore& session,
                             ProfileStore& profile, ApiClient& api, QObject* parent)
    : QObject(parent)
    , history_(history)
    , session_(session)
    , profile_(profile)
    , public_(publicUserLoader(api, session), [this] { Q_EMIT changed(); })
    , api_(api) {
    routeWatch_ = history_.store().subscribe([this](const auto&, const auto&) { refresh(); });
    // Other session changes are ignored, since only the token and the user enter the decision in
    // refresh().
    sessionWatch_ = session_.subscribe([this](const SessionState& now, const SessionState& prev) {
        if (now.token != prev.token || now.user != prev.user)
            refresh();
    });
    // The loaded profile's id may change the decision, so refresh() runs first. `changed` follows
    // even when the decision stands, because the getters read the store directly.
    profileWatch_ = profile_.subscribe([this](const auto&, const auto&) {
        refresh();
        Q_EMIT changed();
    });
    // Covers a start that is already on the profile page, before any watch has fired.
    refresh();
}

ProfileObject::~ProfileObject() = default;

void ProfileObject::refresh() {
    const Location& location = history_.location();
    if (location.path != kPath) {
        // Leaving the page forgets that the own profile was loaded, so the next visit loads it
        // again.
        if (open_) {
            open_ = false;
            ownLoaded_ = false;
            public_.close();
        }
        return;
    }
    open_ = true;
    const QString token = session_.state().token.value_or(QString());
    const auto& loaded = profile_.state().profile;
    const bool own =
        isOwnProfile(location.query.value(QStringLiteral("id")), signedInUserId(session_.state()),
                     loaded ? loaded->id : QString());
    const bool decisionChanged = own != own_;
    own_ = own;
    if (own) {
        public_.close();
        // Loads on the first visit, for a new token, or on a switch from a public page. Signed
        // out, nothing is loaded, and `ownLoaded_` stays as it is until a token arrives.
        if (!token.isEmpty() && (!ownLoaded_ || token != ownToken_ || decisionChanged)) {
            // Both marks are set before the load: the store's own notifications run refresh()
            // again, and without the marks each would start another load.
            ownLoaded_ = true;
            ownToken_ = token;
            profile_.load(token);
        }
    } else {
        ownLoaded_ = false;
        public_.follow(token, location.query.value(QStringLiteral("id")));
    }
    if (decisionChanged)
        Q_EMIT changed();
}

bool ProfileObject::hasUser() const {
    return own_ ? profile_.state().profile.has_value() : public_.data().has_value();
}

QString ProfileObject::userName() const {
    if (own_)
        return profile_.state().profile ? profile_.state().profile->username : QString();
    return public_.data() ? public_.data()->username : QString();
}

QString ProfileObject::avatarUrl() const {
    // Mixing a stored optional with nullopt yields a temporary copy, which the const reference
    // keeps alive until the function returns.
    const std::optional<QString>& url =
        own_ ? (profile_.state().profile ? profile_.state().profile->avatarUrl : std::nullopt)
             : (public_.data() ? public_.data()->avatarUrl : std::nullopt);
    return url ? api_.addresses().resolveMediaUrl(*url) : QString();
}

bool ProfileObject::isLoading() const {
    return own_ ? profile_.state().isLoading : public_.isLoading();
}

QString ProfileObject::errorKey() const {
    if (own_)
        return profile_.state().error ? profile_.state().error->key : QString();
    // hasError() tests this key, so a public page reports it for every failure, even one that
    // carries the service's message.
    return public_.error() ? ProfileTexts::kNotFound : QString();
}

QString ProfileObject::errorMessage() const {
    if (own_)
        return profile_.state().error ? profile_.state().error->message : QString();
    return public_.error().value_or(QString());
}

QList<CardEntry> ProfileObject::topArtists() const {
    // Stays null while the source has nothing: the own page's statistics are separate from its
    // profile, so a user can be present with no artists yet.
    const QList<TopArtist>* artists = nullptr;
    if (own_ && profile_.state().stats)
        artists = &profile_.state().stats->topArtists;
    else if (!own_ && public_.data())
        artists = &public_.data()->topArtists;
    QList<CardEntry> cards;
    if (!artists)
        return cards;
    for (const TopArtist& artist : *artists) {
        CardEntry card;
        card.title = artist.name;
        card.coverUrl =
            artist.avatarUrl ? api_.addresses().resolveMediaUrl(*artist.avatarUrl) : QString();
        card.link = addresses::artistByName(artist.name);
        cards.append(card);
    }
    return cards;
}

bool ProfileObject::canChangeAvatar() const {
    return own_ && profile_.state().profile.has_value();
}

bool ProfileObject::isSavingAvatar() const {
    return profile_.state().isSavingAvatar;
}

QString ProfileObject::avatarErrorKey() const {
    return profile_.state().avatarErrorKey.value_or(QString());
}

void ProfileObject::changeAvatar(const QUrl& file) {
    // Any other kind of URL is dropped without an error.
    if (file.isLocalFile())
        saveAvatar(true, file.toLocalFile());
}

void ProfileObject::removeAvatar() {
    saveAvatar(false, QString());
}

QCoro::Task<> ProfileObject::saveAvatar(bool upload, QString filePath) {
    // The buttons are disabled while a change runs; one arriving anyway is not queued.
    if (!canChangeAvatar() || profile_.state().isSavingAvatar)
        co_return;
    const QString token = session_.state().token.value_or(QString());
    // The page may be destroyed during the wait. `self` is taken before it and tested first after
    // it, since the other conditions read members.
    QPointer self(this);
    if (upload)
        co_await profile_.changeAvatar(token, filePath);
    else
        co_await profile_.removeAvatar(token);
    // Success is read from the store's state, as the awaited calls give no result here.
    if (self && !profile_.state().avatarErrorKey && !profile_.state().isSavingAvatar)
        Q_EMIT avatarSaved();
}

} // namespace zefo
