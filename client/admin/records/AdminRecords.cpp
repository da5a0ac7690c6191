/*
 * Turns the administration service's JSON replies into records. Each public reader demands the
 * outer shape it needs, an object and for pages also a list, and throws AdminReplyError otherwise.
 * Below that level most parts are optional: a missing nested object is read as an empty one, and
 * the field helpers supply the values. The readers for single items and for pages share the same
 * mapping functions, so a user or a job reads alike in both.
 */
#include "AdminRecords.h"

#include "mapping/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zefo::adminReply {

namespace {

QJsonObject requireObject(const QJsonValue& value, const char* what) {
    // Tested explicitly, because toObject() gives an empty object for any other type and a wrong
    // reply would pass as an empty record.
    if (!value.isObject())
        throw AdminReplyError(std::string("The service sent no ") + what);
    return value.toObject();
}

// For lists a reply cannot do without; an empty list is accepted. With `a page of users` the error
// reads "The service sent a page of users without its list".
QJsonArray requireArray(const QJsonObject& object, const char* name, const char* what) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isArray())
        throw AdminReplyError(std::string("The service sent ") + what + " without its list");
    return value.toArray();
}

// A time in Unix seconds; 0 for null, missing or not a positive number.
qint64 timeField(const QJsonObject& object, const char* name) {
    const double seconds = object.value(QLatin1String(name)).toDouble(0);
    return seconds > 0 && seconds < 1e13 ? qint64(seconds) : 0;
}

template <class Item, class Map>
Paged<Item> pageOf(const QJsonValue& value, const char* what, Map&& map) {
    const QJsonObject object = requireObject(value, what);
    Paged<Item> page;
    page.items = mapObjects<Item>(requireArray(object, "items", what), map);
    page.total = countField(object, "total");
    // Page and limit are at least 1, so a reply with 0 still gives a valid first page and a limit
    // that can be divided by.
    page.page = qMax(1, countField(object, "page"));
    page.limit = qMax(1, countField(object, "limit"));
    return page;
}

QList<ChartPoint> series(const QJsonObject& object, const char* name) {
    return mapObjects<ChartPoint>(arrayField(object, name), [](const QJsonObject& point) {
        // A negative value is drawn as 0: -3 becomes 0, and the point keeps its date.
        return ChartPoint{textField(point, "date"), qMax(0.0, numberField(point, "value"))};
    });
}

QList<TopTrack> topTracks(const QJsonObject& object) {
    return mapObjects<TopTrack>(arrayField(object, "top_tracks"), [](const QJsonObject& entry) {
        return TopTrack{displayField(entry, "track_id"), textField(entry, "title"),
                        textField(entry, "artist"), textField(entry, "cover_url"),
                        numberField(entry, "listens")};
    });
}

// Whatever `details.from` or `details.to` holds, written as text.
QString detailText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // Fifteen significant digits keep ordinary numbers as they were written: 20 gives `20` and
        // 0.1 gives `0.1`, without the binary rounding tail. From 1e15 on the exponent form
        // appears, as in `1e+15`.
        return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        // Null is written out, so a change from or to nothing stays visible in the log.
        return QStringLiteral("null");
    // Lists, objects and missing values have no short text and come out empty.
    default:
        return QString();
    }
}

AuditEntry auditEntry(const QJsonObject& object) {
    AuditEntry entry;
    entry.id = displayField(object, "id");
    entry.adminUsername = textField(object, "admin_username");
    entry.action = textField(object, "action");
    entry.targetLabel = textField(object, "target_label");
    const QJsonObject details = object.value(QLatin1String("details")).toObject();
    // A change needs both ends, but either may be null, since contains() asks only for the key.
    // `{"from": null, "to": "admin"}` is a change from `null` to `admin`; with `to` alone the
    // entry shows no change.
    if (details.contains(QLatin1String("from")) && details.contains(QLatin1String("to"))) {
        entry.hasChange = true;
        entry.from = detailText(details.value(QLatin1String("from")));
        entry.to = detailText(details.value(QLatin1String("to")));
    }
    entry.createdAt = timeField(object, "created_at");
    return entry;
}

AdminUser userOf(const QJsonObject& object) {
    AdminUser user;
    user.id = displayField(object, "id");
    user.username = textField(object, "username");
    user.email = textField(object, "email");
    const QJsonValue telegram = object.value(QLatin1String("telegram_id"));
    // Only the presence of the id is kept, and it may be a number or a string. Null, a missing
    // field and an empty string mean none; any other value counts, even 0.
    user.hasTelegram = !telegram.isNull() && !telegram.isUndefined() &&
                       !(telegram.isString() && telegram.toString().isEmpty());
    user.avatarUrl = textField(object, "avatar_url");
    user.role = textField(object, "role");
    user.status = textField(object, "status");
    user.createdAt = timeField(object, "created_at");
    user.lastActiveAt = timeField(object, "last_active_at");
    return user;
}

AdminJob jobOf(const QJsonObject& object) {
    AdminJob job;
    job.id = displayField(object, "id");
    job.kind = textField(object, "kind");
    job.status = textField(object, "status");
    job.username = textField(object, "username");
    job.stage = textField(object, "stage");
    job.attempts = countField(object, "attempts");
    job.maxAttempts = countField(object, "max_attempts");
    job.progress = numberField(object, "progress");
    job.error = textField(object, "error");
    job.createdAt = timeField(object, "created_at");
    return job;
}

} // namespace

AdminUser user(const QJsonValue& value) {
    return userOf(requireObject(value, "a user"));
}

Paged<AdminUser> userPage(const QJsonValue& value) {
    return pageOf<AdminUser>(value, "a page of users", userOf);
}

AdminOverview overview(const QJsonValue& value) {
    const QJsonObject object = requireObject(value, "an overview");
    // A missing or mistyped group becomes an empty object here, so one absent part does not fail
    // the whole overview.
    const QJsonObject users = object.value(QLatin1String("users")).toObject();
    const QJsonObject listening = object.value(QLatin1String("listening")).toObject();
    const QJsonObject chart = object.value(QLatin1String("series")).toObject();
    AdminOverview overview;
    overview.usersTotal = numberField(users, "total");
    overview.usersNewWeek = numberField(users, "new_week");
    overview.usersPending = numberField(users, "pending");
    overview.listensToday = numberField(listening, "listens_today");
    overview.listensWeek = numberField(listening, "listens_week");
    overview.listenersToday = numberField(listening, "active_listeners_today");
    overview.listenersWeek = numberField(listening, "active_listeners_week");
    overview.signups = series(chart, "signups");
    overview.listens = series(chart, "listens");
    overview.topTracks = topTracks(object);
    return overview;
}

QList<ServiceHealth> services(const QJsonValue& value) {
    const QJsonObject object = requireObject(value, "a service status");
    return mapObjects<ServiceHealth>(
        requireArray(object, "services", "a service status"), [](const QJsonObject& entry) {
            const QJsonValue latency = entry.value(QLatin1String("latency_ms"));
            // The flag separates a measured 0 from no measurement: a latency of 0 gives 0 with
            // true, while null or a missing field gives 0 with false.
            return ServiceHealth{displayField(entry, "id"), textField(entry, "status"),
                                 latency.toDouble(0), latency.isDouble()};
        });
}

UserDetails details(const QJsonValue& value) {
    const QJsonObject object = requireObject(value, "a user's details");
    UserDetails details;
    // The user is the one required part: user() throws when it is missing or not an object,
    // whereas activity, tracks and devices may be absent.
    details.user = user(object.value(QLatin1String("user")));
    const QJsonObject activity = object.value(QLatin1String("activity")).toObject();
    // The values are matched by position, so their order must follow the order of the fields in
    // the record.
    details.activity = {numberField(activity, "listens_total"),
                        numberField(activity, "listens_week"), numberField(activity, "likes"),
                        numberField(activity, "playlists"), timeField(activity, "last_listen_at")};
    details.topTracks = topTracks(object);
    details.devices =
        mapObjects<AdminDevice>(arrayField(object, "devices"), [](const QJsonObject& entry) {
            const QString name = textField(entry, "device_name");
            const QString type = textField(entry, "device_type");
            AdminDevice device;
            // The name falls back to the type and then to the device id, so a row has a label
            // whenever one of them is present.
            device.name = !name.isEmpty()   ? name
                          : !type.isEmpty() ? type
                                            : displayField(entry, "device_id");
            // The type is kept only beside a real name. A device with no name and type `phone` is
            // named `phone` with an empty type, so the word does not appear twice.
            device.type = !name.isEmpty() ? type : QString();
            device.lastActive = timeField(entry, "last_active");
            return device;
        });
    return details;
}

AdminJob job(const QJsonValue& value) {
    return jobOf(requireObject(value, "a job"));
}

Paged<AdminJob> jobPage(const QJsonValue& value) {
    return pageOf<AdminJob>(value, "a page of jobs", jobOf);
}

Paged<AuditEntry> auditPage(const QJsonValue& value) {
    return pageOf<AuditEntry>(value, "a page of the audit log", auditEntry);
}

QString accessMode(const QJsonValue& value) {
    const QString mode = textField(requireObject(value, "an access mode"), "mode");
    // There is no default for the mode, as a guess would show the wrong access rule. The
    // comparison is exact, so `Open` is refused as well.
    if (mode != QLatin1String("open") && mode != QLatin1String("approval") &&
        mode != QLatin1String("closed"))
        throw AdminReplyError("The service sent an unknown access mode");
    return mode;
}

} // namespace zefo::adminReply
