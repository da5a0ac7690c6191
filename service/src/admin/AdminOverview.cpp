/*
 * Serves the figures of the admin dashboard, a service status list and the access mode setting.
 * The overview runs a series of count queries against users and listens, using one `now` for all
 * its time windows, and adds two daily series and the week's top tracks. The admin routes
 * authenticate before doing anything else, whereas the status route needs no sign-in. Changing the
 * access mode writes the setting that telegramAccount reads for new Telegram users and records the
 * change in the audit log.
 */
#include "admin/AdminOverview.h"

#include "admin/Audit.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"
#include "profile/ListeningStats.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QMap>
#include <QSqlQuery>

namespace {

constexpr qint64 kDay = 86400;
constexpr int kSeriesDays = 30;
// The words telegramAccount compares with. It treats an unknown mode as open, so a new entry here
// also needs a branch there.
const QStringList kModes{QStringLiteral("open"), QStringLiteral("approval"),
                         QStringLiteral("closed")};

// Daily counts of `column` in `table` over the last 30 days (UTC dates), oldest first.
QJsonArray dailySeries(ServiceContext& context, const QString& table, const QString& column,
                       qint64 now) {
    const QDate today = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date();
    // Today counts as one of the 30 days, hence 29 steps back: on 30 March the series starts on 1
    // March. Starting at midnight makes the oldest point a full day rather than a part of one.
    const QDate first = today.addDays(-(kSeriesDays - 1));
    const qint64 since = QDateTime(first, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    // Table and column names cannot be bound as values, so they are spliced into the text and must
    // be fixed names from the code, never request input. GROUP BY 1 groups by the first result
    // column, the UTC date.
    QSqlQuery query = sqlRun(
        context.db(),
        QStringLiteral("SELECT date(%1, 'unixepoch'), COUNT(*) FROM %2 WHERE %1 >= ? GROUP BY 1")
            .arg(column, table),
        {since});
    QMap<QString, qint64> counts;
    while (query.next())
        counts.insert(query.value(0).toString(), query.value(1).toLongLong());
    QJsonArray points;
    // Walks the calendar instead of the query result, because days without rows are missing there;
    // value() gives 0 for them, so the chart has no gaps. The lookup works because SQLite's date()
    // and Qt::ISODate both write dates as YYYY-MM-DD.
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        const QString date = day.toString(Qt::ISODate);
        points.append(QJsonObject{{"date", date}, {"value", counts.value(date)}});
    }
    return points;
}

qint64 count(ServiceContext& context, const QString& statement, const QVariantList& binds = {}) {
    return sqlValue(context.db(), statement, binds).toLongLong();
}

QHttpServerResponse overview(ServiceContext& context, const QHttpServerRequest& request) {
    auto admin = context.authenticate(request, Admission::Admin);
    if (!admin)
        return admin.refusal();
    const qint64 now = ServiceContext::now();
    // "Today" begins at UTC midnight, while the week is a sliding window of 7 times 24 hours. At
    // 01:00 UTC the day figures cover one hour and the week figures still cover 168.
    const qint64 dayStart =
        QDateTime(QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date(), QTime(0, 0), Qt::UTC)
            .toSecsSinceEpoch();
    const qint64 weekAgo = now - 7 * kDay;
    const QString listens = QStringLiteral("SELECT COUNT(*) FROM listens WHERE played_at >= ?");
    // Counts a user once however many tracks they played, so this figure cannot exceed the
    // matching listens count.
    const QString listeners =
        QStringLiteral("SELECT COUNT(DISTINCT user_id) FROM listens WHERE played_at >= ?");
    return jsonReply(QJsonObject{
        {"users",
         QJsonObject{
             {"total", count(context, QStringLiteral("SELECT COUNT(*) FROM users"))},
             {"new_week",
              count(context, QStringLiteral("SELECT COUNT(*) FROM users WHERE created_at >= ?"),
                    {weekAgo})},
             {"pending",
              count(context,
                    QStringLiteral("SELECT COUNT(*) FROM users WHERE status = 'pending'"))},
         }},
        {"listening",
         QJsonObject{
             {"listens_today", count(context, listens, {dayStart})},
             {"listens_week", count(context, listens, {weekAgo})},
             {"active_listeners_today", count(context, listeners, {dayStart})},
             {"active_listeners_week", count(context, listeners, {weekAgo})},
         }},
        {"series",
         QJsonObject{
             {"signups",
              dailySeries(context, QStringLiteral("users"), QStringLiteral("created_at"), now)},
             {"listens",
              dailySeries(context, QStringLiteral("listens"), QStringLiteral("played_at"), now)},
         }},
        {"top_tracks", topTracks(context, 0, weekAgo, 5)},
    });
}

// A null latency marks a service for which no time is given, which differs from a latency of 0.
QJsonObject service(const QString& id, const QString& status, const QJsonValue& latency) {
    return QJsonObject{{"id", id}, {"status", status}, {"latency_ms", latency}};
}

// Works from local knowledge and calls no outside service. The database is probed with a trivial
// query, and its time is the one latency measured here.
QHttpServerResponse serviceStatus(ServiceContext& context) {
    QElapsedTimer timer;
    timer.start();
    const bool databaseUp = sqlValue(context.db(), QStringLiteral("SELECT 1")).toInt() == 1;
    // Read right after the query so that the table lookup below is not counted. The reply rounds
    // it to one decimal: 1.26 ms becomes 13 tenths, then 1.3.
    const double databaseMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // Tests that the tracks table exists, not that it has rows; an empty catalogue still counts as
    // operational.
    const bool catalogue = context.db().tables().contains(QStringLiteral("tracks"));
    // Reflects whether a bot token is configured; Telegram itself is not contacted.
    const bool telegram = !context.options().telegramBotToken.isEmpty();
    return jsonReply(QJsonObject{
        {"services",
         QJsonArray{
             service(QStringLiteral("api"), QStringLiteral("operational"), 1),
             service(QStringLiteral("database"),
                     databaseUp ? QStringLiteral("operational") : QStringLiteral("down"),
                     qRound(databaseMs * 10) / 10.0),
             service(QStringLiteral("cache"), QStringLiteral("operational"), 0),
             service(QStringLiteral("catalog"),
                     catalogue ? QStringLiteral("operational") : QStringLiteral("degraded"),
                     catalogue ? QJsonValue(2) : QJsonValue()),
             service(QStringLiteral("telegram"),
                     telegram ? QStringLiteral("operational") : QStringLiteral("degraded"),
                     QJsonValue()),
         }}});
}

QHttpServerResponse setAccessMode(ServiceContext& context, const QHttpServerRequest& request) {
    auto admin = context.authenticate(request, Admission::Admin);
    if (!admin)
        return admin.refusal();
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto mode = requireString(*body, QStringLiteral("mode"), 20);
    if (!mode)
        return mode.refusal();
    // The comparison is exact, so "Open" is refused. Checking before the write keeps unknown words
    // out of the stored setting.
    if (!kModes.contains(*mode))
        return badRequest(QStringLiteral("\"mode\" must be open, approval or closed"));
    // Read before the write, because the audit entry needs the old value. The fallback must agree
    // with the one in telegramAccount, so that a database without the setting shows the mode that
    // is in force.
    const QString previous = context.setting(QStringLiteral("access_mode"), QStringLiteral("open"));
    // Setting the current mode again writes nothing and leaves no audit entry, yet the reply is
    // the same, so a client may repeat the request.
    if (previous != *mode) {
        context.setSetting(QStringLiteral("access_mode"), *mode);
        logAdminAction(context, *admin, QStringLiteral("access.mode"), {},
                       QJsonObject{{"from", previous}, {"to", *mode}});
    }
    return jsonReply(QJsonObject{{"mode", *mode}});
}

} // namespace

// The handlers hold the context by reference, so it has to live as long as the routes can be
// called.
void registerAdminOverviewRoutes(QHttpServer& server, ServiceContext& context) {
    server.route(
        QStringLiteral("/admin/overview"), QHttpServerRequest::Method::Get,
        [&context](const QHttpServerRequest& request) { return overview(context, request); });
    server.route(QStringLiteral("/status/services"), QHttpServerRequest::Method::Get,
                 [&context] { return serviceStatus(context); });
    // Shares its path with the PUT route below and differs by method. It authenticates by itself
    // because no common step guards the admin paths.
    server.route(
        QStringLiteral("/admin/access"), QHttpServerRequest::Method::Get,
        [&context](const QHttpServerRequest& request) {
            auto admin = context.authenticate(request, Admission::Admin);
            if (!admin)
                return admin.refusal();
            return jsonReply(QJsonObject{
                {"mode", context.setting(QStringLiteral("access_mode"), QStringLiteral("open"))}});
        });
    server.route(
        QStringLiteral("/admin/access"), QHttpServerRequest::Method::Put,
        [&context](const QHttpServerRequest& request) { return setAccessMode(context, request); });
}
