#pragma once

#include "core/Http.h"
#include "core/RequestRules.h"
#include "core/Result.h"
#include "core/ServiceOptions.h"
#include "core/User.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>

#include <functional>
#include <vector>

// What an endpoint demands of the caller.
enum class Admission {
    SignedIn, // any known token (pending and banned accounts too)
    Admitted, // an active account; pending → 403 account_pending, banned → 403 account_banned
    Admin,    // an active admin; other admitted accounts → 403 forbidden
};

// Facts about a user that only the music half knows; it fills these in when it registers its
// routes. Unset functions mean "nothing known".
struct MusicFacts {
    // Number of liked tracks and of playlists the user owns.
    std::function<int(qint64 userId)> likeCount;
    std::function<int(qint64 userId)> playlistCount;
    // The user's player devices: [{device_id, device_name, device_type, last_active}].
    std::function<QJsonArray(qint64 userId)> devices;
    // Image of an artist by name, or empty.
    std::function<QString(const QString& artistName)> artistImage;
};

// Shared state of all routes: options, the database, sign-in checks.
class ServiceContext {
public:
    explicit ServiceContext(ServiceOptions options);
    ~ServiceContext();
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;

    // Opens the database (in memory or <data-dir>/zefo.sqlite); false on failure.
    bool open();
    // True when the database was empty when opened (demo data should be seeded).
    bool isFresh() const { return m_fresh; }

    const ServiceOptions& options() const { return m_options; }
    QSqlDatabase db() const;
    // Absolute origin clients reach the service at; valid once the port is bound.
    QString origin() const { return m_options.origin(m_port); }
    void setBoundPort(quint16 port) { m_port = port; }

    // The user behind "Authorization: Bearer <token>", or the refusal:
    // 401 unauthorized for a missing or unknown token, 403 as `admission` demands.
    Result<User> authenticate(const QHttpServerRequest& request,
                              Admission admission = Admission::Admitted);

    // Creates a session for the user and returns the bearer token (stored only hashed).
    QString issueToken(qint64 userId);
    // {token, user}: the reply of every sign-in endpoint.
    QJsonObject signInResult(const User& user);

    // Settings table access ("access_mode", …).
    QString setting(const QString& key, const QString& fallback = {}) const;
    void setSetting(const QString& key, const QString& value);

    // Current Unix time in seconds.
    static qint64 now();

    MusicFacts music;
    // Body limits and socket paths the routes register for RequestGate.
    RequestRules requestRules;

private:
    ServiceOptions m_options;
    QString m_connection;
    quint16 m_port = 0;
    bool m_fresh = false;
};
