#pragma once

#include "AdminSection.h"
#include "rules/AdminRules.h"

namespace zefo {

// One user's page: details, activity, top tracks, devices, and the role, status and delete
// actions, one at a time (the page is busy while one runs).
class UserPageSection : public LoadedSection<UserDetails> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the console")
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    Q_PROPERTY(zefo::AdminUser user READ user NOTIFY changed)
    Q_PROPERTY(zefo::UserControls controls READ controls NOTIFY changed)
    Q_PROPERTY(double listensTotal READ listensTotal NOTIFY changed)
    Q_PROPERTY(double listensWeek READ listensWeek NOTIFY changed)
    Q_PROPERTY(double likes READ likes NOTIFY changed)
    Q_PROPERTY(double playlists READ playlists NOTIFY changed)
    Q_PROPERTY(qint64 lastListenAt READ lastListenAt NOTIFY changed)
    Q_PROPERTY(QList<zefo::TopTrack> topTracks READ topTracks NOTIFY changed)
    Q_PROPERTY(QList<zefo::AdminDevice> devices READ devices NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit UserPageSection(AdminContext& context, QObject* parent = nullptr);

    QString userId() const { return userId_; }
    AdminUser user() const;
    UserControls controls() const { return userControls(user()); }
    double listensTotal() const { return activity().listensTotal; }
    double listensWeek() const { return activity().listensWeek; }
    double likes() const { return activity().likes; }
    double playlists() const { return activity().playlists; }
    qint64 lastListenAt() const { return activity().lastListenAt; }
    QList<TopTrack> topTracks() const;
    QList<AdminDevice> devices() const;
    bool busy() const { return busy_; }

    // Another user (or none): what was shown goes.
    void setUserId(const QString& id);

    // {role}: "admin" or "user"; {status}: "active" or "banned".
    Q_INVOKABLE void changeRole(const QString& role);
    Q_INVOKABLE void changeStatus(const QString& status);
    Q_INVOKABLE void deleteUser();
    Q_INVOKABLE void back() { context_.closeUser(); }

    void reload() override;

private:
    UserActivity activity() const;
    QCoro::Task<> act(std::function<QCoro::Task<>(QString token)> send, bool deletes);

    QString userId_;
    bool busy_ = false;
};

} // namespace zefo
