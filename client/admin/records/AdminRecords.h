#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <stdexcept>

namespace zefo {

// A reply whose shape is not the one the call promises (not an object, a list that is not a
// list): shown like any failed load, with this text.
class AdminReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One account as the console lists it. Times are Unix seconds, 0 when missing.
struct AdminUser {
    Q_GADGET
    QML_VALUE_TYPE(adminUser)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(bool hasTelegram MEMBER hasTelegram)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl)
    Q_PROPERTY(QString role MEMBER role)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(qint64 createdAt MEMBER createdAt)
    Q_PROPERTY(qint64 lastActiveAt MEMBER lastActiveAt)
    Q_PROPERTY(bool isSelf MEMBER isSelf)
    Q_PROPERTY(bool isAdmin READ isAdmin)
public:
    QString id;
    QString username;
    QString email;
    bool hasTelegram = false;
    QString avatarUrl;
    QString role;
    QString status;
    qint64 createdAt = 0;
    qint64 lastActiveAt = 0;
    bool isSelf = false; // the signed-in admin's own account
    bool isAdmin() const { return role == QLatin1String("admin"); }
    bool operator==(const AdminUser&) const = default;
};

// A page of a paged list: its items and where it sits.
template <class Item> struct Paged {
    QList<Item> items;
    int total = 0;
    int page = 1;
    int limit = 50;
    bool operator==(const Paged&) const = default;
};

struct ChartPoint {
    QString date; // year-month-day
    double value = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct TopTrack {
    Q_GADGET
    QML_VALUE_TYPE(topTrack)
    Q_PROPERTY(QString trackId MEMBER trackId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString artist MEMBER artist)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl)
    Q_PROPERTY(double listens MEMBER listens)
public:
    QString trackId;
    QString title;
    QString artist;
    QString coverUrl;
    double listens = 0;
    bool operator==(const TopTrack&) const = default;
};

struct AdminOverview {
    double usersTotal = 0;
    double usersNewWeek = 0;
    double usersPending = 0;
    double listensToday = 0;
    double listensWeek = 0;
    double listenersToday = 0;
    double listenersWeek = 0;
    QList<ChartPoint> signups;
    QList<ChartPoint> listens;
    QList<TopTrack> topTracks;
    bool operator==(const AdminOverview&) const = default;
};

struct ServiceHealth {
    Q_GADGET
    QML_VALUE_TYPE(serviceHealth)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(double latencyMs MEMBER latencyMs)
    Q_PROPERTY(bool hasLatency MEMBER hasLatency)
public:
    QString id;
    QString status; // "operational", "degraded" or "down"
    double latencyMs = 0;
    bool hasLatency = false;
    bool operator==(const ServiceHealth&) const = default;
};

struct AdminDevice {
    Q_GADGET
    QML_VALUE_TYPE(adminDevice)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(qint64 lastActive MEMBER lastActive)
public:
    QString name; // the device's name, else its type, else its id
    QString type; // shown under the name only when both are known
    qint64 lastActive = 0;
    bool operator==(const AdminDevice&) const = default;
};

struct UserActivity {
    double listensTotal = 0;
    double listensWeek = 0;
    double likes = 0;
    double playlists = 0;
    qint64 lastListenAt = 0;
    bool operator==(const UserActivity&) const = default;
};

struct UserDetails {
    AdminUser user;
    UserActivity activity;
    QList<TopTrack> topTracks;
    QList<AdminDevice> devices;
    bool operator==(const UserDetails&) const = default;
};

struct AdminJob {
    Q_GADGET
    QML_VALUE_TYPE(adminJob)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString stage MEMBER stage)
    Q_PROPERTY(int attempts MEMBER attempts)
    Q_PROPERTY(int maxAttempts MEMBER maxAttempts)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(qint64 createdAt MEMBER createdAt)
public:
    QString id;
    QString kind;
    QString status;
    QString username;
    QString stage;
    int attempts = 0;
    int maxAttempts = 0;
    double progress = 0;
    QString error;
    qint64 createdAt = 0;
    bool operator==(const AdminJob&) const = default;
};

struct AuditEntry {
    QString id;
    QString adminUsername;
    QString action;
    QString targetLabel;
    bool hasChange = false; // details held both `from` and `to`
    QString from;
    QString to;
    qint64 createdAt = 0;
    bool operator==(const AuditEntry&) const = default;
};

// Readers of the service's replies: lenient inside a record (a missing or wrongly typed
// member reads as empty), strict about the reply's shape (AdminReplyError).
namespace adminReply {

AdminUser user(const QJsonValue& value);
Paged<AdminUser> userPage(const QJsonValue& value);
AdminOverview overview(const QJsonValue& value);
QList<ServiceHealth> services(const QJsonValue& value);
UserDetails details(const QJsonValue& value);
AdminJob job(const QJsonValue& value);
Paged<AdminJob> jobPage(const QJsonValue& value);
Paged<AuditEntry> auditPage(const QJsonValue& value);
// The access mode of an answer; a mode outside open, approval and closed is refused.
QString accessMode(const QJsonValue& value);

} // namespace adminReply
} // namespace zefo
