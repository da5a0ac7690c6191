/*
 * Plays a job queue without doing real work: a timer raises progress numbers in the jobs table,
 * and the admin routes read and change the same rows. The table holds the whole job state, so
 * ticks and requests meet only there. A tick first moves the processing jobs, which may finish,
 * fail or go back to waiting, and then fills the free slots in id order. Retry puts a stopped job
 * back to pending and cancel takes a waiting one out; starting jobs is left to the tick.
 */
#include "admin/Jobs.h"

#include "admin/Audit.h"
#include "admin/Paging.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QHttpServer>
#include <QSqlQuery>
#include <QTimer>

#include <array>

namespace {

const QStringList kJobStatuses{QStringLiteral("pending"),   QStringLiteral("processing"),
                               QStringLiteral("retrying"),  QStringLiteral("failed"),
                               QStringLiteral("completed"), QStringLiteral("cancelled")};
// Jobs running at the same time.
constexpr int kParallelJobs = 2;
// Progress added per tick.
constexpr int kStep = 9;

// readJob reads these columns by position, so a change of order here needs the same change there.
const QString kJobColumns = QStringLiteral(
    "id, kind, status, username, stage, attempts, max_attempts, progress, error, created_at");

QJsonObject readJob(const QSqlQuery& query) {
    auto orNull = [&query](int column) {
        return query.value(column).isNull() ? QJsonValue()
                                            : QJsonValue(query.value(column).toString());
    };
    return QJsonObject{
        {"id", QString::number(query.value(0).toLongLong())},
        {"kind", query.value(1).toString()},
        {"status", query.value(2).toString()},
        {"username", query.value(3).toString()},
        {"stage", orNull(4)},
        {"attempts", query.value(5).toInt()},
        {"max_attempts", query.value(6).toInt()},
        {"progress", query.value(7).toInt()},
        {"error", orNull(8)},
        {"created_at", query.value(9).toLongLong()},
    };
}

// A progress of 29 is still downloading, 74 still matching, and 75 is saving. The stage 'done'
// does not come from here; advanceJobs writes it on completion.
QString stageAt(int progress) {
    if (progress < 30)
        return QStringLiteral("downloading");
    if (progress < 75)
        return QStringLiteral("matching");
    return QStringLiteral("saving");
}

// One step of every running job, then start waiting jobs while there is room.
void advanceJobs(ServiceContext& context) {
    const QSqlDatabase db = context.db();
    QSqlQuery running =
        sqlRun(db, QStringLiteral("SELECT id, progress, fail_at, attempts, max_attempts FROM jobs "
                                  "WHERE status = 'processing'"));
    int busy = 0;
    while (running.next()) {
        const qint64 id = running.value(0).toLongLong();
        // Capped at 100: from 0 a job reaches 99 after eleven ticks, and the twelfth would give
        // 108.
        const int progress = std::min(100, running.value(1).toInt() + kStep);
        // A job with fail_at 60 stands at 54 after six ticks and fails on the seventh, at 63. This
        // is tested before completion, so a fail_at of 100 fails too. With NULL the job does not
        // fail.
        const bool failing = !running.value(2).isNull() && progress >= running.value(2).toInt();
        if (failing) {
            // attempts was already raised when this run started, so with max_attempts 3 the third
            // failing run sees 3 >= 3 and ends as failed; the first two go to retrying.
            const bool exhausted = running.value(3).toInt() >= running.value(4).toInt();
            sqlRun(
                db,
                QStringLiteral(
                    "UPDATE jobs SET status = ?, progress = ?, error = ?, stage = ? WHERE id = ?"),
                {exhausted ? QStringLiteral("failed") : QStringLiteral("retrying"), progress,
                 QStringLiteral("Source service answered 502 while %1").arg(stageAt(progress)),
                 stageAt(progress), id});
        } else if (progress >= 100) {
            sqlRun(db,
                   QStringLiteral(
                       "UPDATE jobs SET status = 'completed', progress = 100, stage = 'done', "
                       "error = NULL WHERE id = ?"),
                   {id});
        } else {
            sqlRun(db, QStringLiteral("UPDATE jobs SET progress = ?, stage = ? WHERE id = ?"),
                   {progress, stageAt(progress), id});
            // Only jobs that go on running hold a slot; one that has just completed or failed
            // frees its place for the query below in the same tick.
            ++busy;
        }
    }
    // Runs after the updates above, so a job set to retrying a moment ago can start again at once
    // if its id is low enough. The lower bound of 0 keeps LIMIT from going negative when more than
    // two jobs are processing.
    QSqlQuery waiting =
        sqlRun(db,
               QStringLiteral("SELECT id FROM jobs WHERE status IN ('pending', 'retrying') "
                              "ORDER BY id LIMIT ?"),
               {std::max(0, kParallelJobs - busy)});
    while (waiting.next()) {
        // The error text is left alone, so a job that starts again after a failure still shows it
        // while running; completion clears it.
        sqlRun(db,
               QStringLiteral(
                   "UPDATE jobs SET status = 'processing', attempts = attempts + 1, progress = 0, "
                   "stage = 'downloading' WHERE id = ?"),
               {waiting.value(0).toLongLong()});
    }
}

QHttpServerResponse jobById(ServiceContext& context, qint64 id) {
    QSqlQuery query = sqlRun(
        context.db(),
        QStringLiteral("SELECT ") + kJobColumns + QStringLiteral(" FROM jobs WHERE id = ?"), {id});
    if (!query.next())
        return notFound(QStringLiteral("Job"));
    return jsonReply(readJob(query));
}

QHttpServerResponse jobPage(ServiceContext& context, const QHttpServerRequest& request) {
    auto paging = readAdminPaging(context, request);
    if (!paging)
        return paging.refusal();
    auto status = readChoice(request, QStringLiteral("status"), kJobStatuses);
    if (!status)
        return status.refusal();
    QSqlQuery query = sqlRun(context.db(),
                             QStringLiteral("SELECT ") + kJobColumns +
                                 QStringLiteral(" FROM jobs WHERE IFNULL(?, '') = '' OR status = ? "
                                                "ORDER BY created_at DESC, id DESC "
                                                "LIMIT ? OFFSET ?"),
                             {*status, *status, paging->limit, paging->offset()});
    QJsonArray items;
    while (query.next())
        items.append(readJob(query));
    const qint64 total =
        sqlValue(context.db(),
                 QStringLiteral("SELECT COUNT(*) FROM jobs WHERE IFNULL(?, '') = '' OR status = ?"),
                 {*status, *status})
            .toLongLong();
    return jsonReply(paging->reply(items, total));
}

// Retry (failed or cancelled jobs start again from the queue) or cancel (waiting jobs).
QHttpServerResponse actOnJob(ServiceContext& context, const QString& idText,
                             const QHttpServerRequest& request, bool retry) {
    auto admin = context.authenticate(request, Admission::Admin);
    if (!admin)
        return admin.refusal();
    const std::optional<qint64> id = parseId(idText);
    // An invalid QVariant covers both an unreadable id and a job that does not exist, so past the
    // next check id holds a value.
    const QVariant status =
        id ? sqlValue(context.db(), QStringLiteral("SELECT status FROM jobs WHERE id = ?"), {*id})
           : QVariant();
    if (!status.isValid())
        return notFound(QStringLiteral("Job"));
    // Processing and completed jobs are in neither list, so both actions refuse them with
    // job_state.
    const QStringList allowed =
        retry ? QStringList{QStringLiteral("failed"), QStringLiteral("cancelled")}
              : QStringList{QStringLiteral("pending"), QStringLiteral("retrying")};
    if (!allowed.contains(status.toString())) {
        return jsonError(Status::Conflict, QStringLiteral("job_state"),
                         retry ? QStringLiteral("Only failed or cancelled jobs can be retried")
                               : QStringLiteral("Only waiting jobs can be cancelled"));
    }
    if (retry) {
        // Clearing fail_at lets the new run reach 100 instead of failing at the same point again.
        // With attempts at 0, the next start counts as the first.
        sqlRun(context.db(),
               QStringLiteral(
                   "UPDATE jobs SET status = 'pending', attempts = 0, progress = 0, stage = NULL, "
                   "error = NULL, fail_at = NULL WHERE id = ?"),
               {*id});
    } else {
        sqlRun(context.db(),
               QStringLiteral("UPDATE jobs SET status = 'cancelled', stage = NULL WHERE id = ?"),
               {*id});
    }
    logAdminAction(
        context, *admin, retry ? QStringLiteral("job.retry") : QStringLiteral("job.cancel"),
        QStringLiteral("#%1").arg(*id),
        QJsonObject{{"from", status.toString()}, {"to", retry ? "pending" : "cancelled"}});
    return jobById(context, *id);
}

struct SeedJob {
    const char* kind;
    const char* status;
    int attempts;
    int progress;
    int failAt; // 0: never fails
    const char* error;
    int ageMinutes;
};

// On the first tick after seeding an empty table, the processing job goes from 35 to 44 and keeps
// one slot; the retrying job takes the other, as it was inserted before the pending ones.
constexpr std::array kSeedJobs{
    SeedJob{"platform_import", "completed", 1, 100, 0, nullptr, 2900},
    SeedJob{"media_ingest", "completed", 2, 100, 0, nullptr, 2000},
    SeedJob{"metadata_import", "failed", 3, 40, 40, "Source service answered 502 while matching",
            1500},
    SeedJob{"metadata_file_import", "cancelled", 0, 0, 0, nullptr, 900},
    SeedJob{"platform_import", "failed", 3, 80, 80, "Library export was empty", 600},
    SeedJob{"media_ingest", "completed", 1, 100, 0, nullptr, 300},
    SeedJob{"platform_import", "processing", 1, 35, 0, nullptr, 20},
    SeedJob{"metadata_import", "retrying", 1, 55, 60, "Source service answered 502 while matching",
            15},
    SeedJob{"media_ingest", "pending", 0, 0, 0, nullptr, 5},
    SeedJob{"metadata_file_import", "pending", 0, 0, 0, nullptr, 2},
};

} // namespace

// Active users must exist already, or nothing is inserted. Earlier jobs are not looked for, so a
// second call adds the set again.
void seedJobs(ServiceContext& context) {
    const QSqlDatabase db = context.db();
    QSqlQuery owners = sqlRun(
        db, QStringLiteral("SELECT id, username FROM users WHERE status = 'active' ORDER BY id"));
    QList<std::pair<qint64, QString>> users;
    while (owners.next())
        users.append({owners.value(0).toLongLong(), owners.value(1).toString()});
    if (users.isEmpty())
        return;
    const qint64 now = ServiceContext::now();
    for (qsizetype i = 0; i < qsizetype(kSeedJobs.size()); ++i) {
        const SeedJob& job = kSeedJobs.at(size_t(i));
        // Hands the jobs out in turn: with three users, the fourth job (i = 3) goes to the first
        // user again. The return on an empty list above also keeps this remainder from dividing by
        // zero.
        const auto& [userId, username] = users.at(i % users.size());
        // Stage is NULL at progress 0 and 100 and otherwise derived from it: 35 gives matching.
        // The 3 in the SQL is max_attempts, the same for each seeded job.
        sqlRun(
            db,
            QStringLiteral(
                "INSERT INTO jobs (kind, status, user_id, username, stage, attempts, max_attempts, "
                "progress, error, fail_at, created_at) VALUES (?, ?, ?, ?, ?, ?, 3, ?, ?, ?, ?)"),
            {QString::fromLatin1(job.kind), QString::fromLatin1(job.status), userId, username,
             job.progress > 0 && job.progress < 100 ? QVariant(stageAt(job.progress))
                                                    : QVariant(QMetaType(QMetaType::QString)),
             job.attempts, job.progress,
             job.error ? QVariant(QString::fromLatin1(job.error))
                       : QVariant(QMetaType(QMetaType::QString)),
             job.failAt ? QVariant(job.failAt) : QVariant(QMetaType(QMetaType::Int)),
             now - job.ageMinutes * 60});
    }
}

void registerJobRoutes(QHttpServer& server, ServiceContext& context) {
    server.route(
        QStringLiteral("/admin/jobs"), QHttpServerRequest::Method::Get,
        [&context](const QHttpServerRequest& request) { return jobPage(context, request); });
    server.route(QStringLiteral("/admin/jobs/<arg>/retry"), QHttpServerRequest::Method::Post,
                 [&context](const QString& id, const QHttpServerRequest& request) {
                     return actOnJob(context, id, request, true);
                 });
    server.route(QStringLiteral("/admin/jobs/<arg>/cancel"), QHttpServerRequest::Method::Post,
                 [&context](const QString& id, const QHttpServerRequest& request) {
                     return actOnJob(context, id, request, false);
                 });
    // The server owns the timer, so ticks stop when it is destroyed; the context must outlive it.
    // A second call would add another timer and double the pace.
    auto* timer = new QTimer(&server);
    QObject::connect(timer, &QTimer::timeout, &server, [&context] { advanceJobs(context); });
    timer->start(context.options().jobTickMs);
}
