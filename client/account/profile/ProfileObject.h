#pragma once

#include "library/CardEntry.h"
#include "pages/PageLoad.h"
#include "profile/ProfileRecords.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class ApiClient;
class NavigationHistory;
class ProfileStore;
class SessionStore;
struct Location;

// The profile page, the singleton `Profile` of Zefo.Account. On `/profile` it decides
// between the listener's own page (from ProfileStore, loaded again whenever the token or the
// decision changes) and another listener's public page by `id` (loaded here; an answer that
// arrives after the id changed is dropped). The view shows `userName`, `avatarUrl`, the
// loading flag, the error (`errorMessage`, else the text of `errorKey`) and the top artists.
class ProfileObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Profile)
    QML_SINGLETON
    Q_PROPERTY(bool isOwn READ isOwn NOTIFY changed)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QList<zefo::CardEntry> topArtists READ topArtists NOTIFY changed)
    // The photo dialog's state (own page only).
    Q_PROPERTY(bool canChangeAvatar READ canChangeAvatar NOTIFY changed)
    Q_PROPERTY(bool isSavingAvatar READ isSavingAvatar NOTIFY changed)
    Q_PROPERTY(QString avatarErrorKey READ avatarErrorKey NOTIFY changed)

public:
    static inline const QString kPath = QStringLiteral("/profile");

    ProfileObject(NavigationHistory& history, SessionStore& session, ProfileStore& profile,
                  ApiClient& api, QObject* parent = nullptr);
    ~ProfileObject() override;
    static ProfileObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<ProfileObject>::get();
    }

    bool isOwn() const { return own_; }
    bool hasUser() const;
    QString userName() const;
    QString avatarUrl() const;
    bool isLoading() const;
    bool hasError() const { return !errorKey().isEmpty(); }
    QString errorKey() const;
    QString errorMessage() const;
    QList<CardEntry> topArtists() const;
    bool canChangeAvatar() const;
    bool isSavingAvatar() const;
    QString avatarErrorKey() const;

    // Uploads the picked image (a local file URL); `avatarSaved` follows a success.
    Q_INVOKABLE void changeAvatar(const QUrl& file);
    Q_INVOKABLE void removeAvatar();

Q_SIGNALS:
    void changed();
    void avatarSaved();

private:
    void refresh();
    QCoro::Task<> saveAvatar(bool upload, QString filePath);

    NavigationHistory& history_;
    SessionStore& session_;
    ProfileStore& profile_;
    PageLoad<PublicUser> public_;
    ApiClient& api_;
    bool open_ = false;
    bool own_ = true;
    QString ownToken_; // the token the own page last loaded for
    bool ownLoaded_ = false;
    Subscription routeWatch_;
    Subscription sessionWatch_;
    Subscription profileWatch_;
};

} // namespace zefo
