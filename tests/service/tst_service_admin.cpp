// The administration endpoints: admin-only access, the overview and service status, the user
// directory and its changes, access modes, jobs and the audit log.
#include "ServiceFixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

namespace {

// Given to the service at start and used to sign the login data in accessModes(); both sides need
// the same token for the signature to match.
const QString kBotToken = QStringLiteral("4242:admin-test-bot");

// The id of the user with this e-mail, from the directory.
QString userId(ServiceFixture& service, const QString& token, const QString& email) {
    // The query is a search that ignores case and can match other accounts too, so the loop below
    // picks the one whose e-mail is exactly equal.
    const ServiceReply page = service.get("/admin/users?query=" + email + "&limit=200", token);
    for (const QJsonValue& item : page.at("items").toArray()) {
        if (item["email"].toString() == email)
            return item["id"].toString();
    }
    return {};
}

// Relies on the log being newest first, which auditPaging() checks. Call it right after the change
// in question, since any later change that is logged takes the first place. An empty log gives an
// empty object.
QJsonObject latestAudit(ServiceFixture& service, const QString& token) {
    return service.get("/admin/audit?limit=1", token).at("items.0").toObject();
}

// Gives an empty object when no job has this status; its fields then read as empty strings.
QJsonObject firstJob(ServiceFixture& service, const QString& token, const QString& status) {
    return service.get("/admin/jobs?status=" + status, token).at("items.0").toObject();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and nearly all of them share one service
// and its data, so the order matters. The directory counts (16 users, 4 pending, 3 banned) are
// checked before approveAndAudit(), deleteUser() and accessModes() change them, and jobsList()
// counts the jobs before retryAndCancel() moves some. A new test that changes data belongs after
// those that count it, or needs a service of its own as in jobsRun().
class ServiceAdminTest : public QObject {
    Q_OBJECT

private:
    // Jobs stand still here (one tick in ten minutes), so their states are known.
    ServiceFixture service;
    // Token of the admin demo account, fetched once and used for the calls that must be allowed.
    QString admin;

private slots:
    void initTestCase() {
        // There is no --data-dir here, so the fixture adds --memory. If this check fails, Qt Test
        // skips the other tests.
        QVERIFY2(service.start({"--job-tick-ms", "600000", "--telegram-bot-token", kBotToken}),
                 qPrintable(service.lastError()));
        admin = service.signInAs("admin");
        QVERIFY(!admin.isEmpty());
    }

    void adminOnly_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // The ids only complete the paths: the callers must be refused whatever the id refers to.
        const QList<std::pair<QByteArray, QString>> calls{{"GET", "/admin/overview"},
                                                          {"GET", "/admin/users"},
                                                          {"GET", "/admin/users/1/details"},
                                                          {"PUT", "/admin/users/2"},
                                                          {"DELETE", "/admin/users/2"},
                                                          {"GET", "/admin/access"},
                                                          {"PUT", "/admin/access"},
                                                          {"GET", "/admin/jobs"},
                                                          {"POST", "/admin/jobs/1/retry"},
                                                          {"POST", "/admin/jobs/1/cancel"},
                                                          {"GET", "/admin/audit"}};
        for (const auto& [method, path] : calls)
            QTest::addRow("%s %s", method.constData(), qPrintable(path)) << method << path;
    }

    // Refusals by caller: no token 401, pending/banned 403 with their code, a listener 403.
    void adminOnly() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        // For PUT /admin/access this is a valid change, so a call that slipped past the access
        // check would really close registration, and the last comparison of this test would see
        // it.
        const QByteArray body =
            method == "GET" ? QByteArray() : QByteArray("{\"mode\":\"closed\"}");
        const QList<std::pair<QString, QString>> callers{{QString(), "unauthorized"},
                                                         {"listener", "forbidden"},
                                                         {"pending", "account_pending"},
                                                         {"banned", "account_banned"}};
        for (const auto& [who, error] : callers) {
            // Pending and banned accounts can still sign in and get a token; what they are refused
            // is the use of it. Were the sign-in to fail, the token would be empty and the answer
            // 401 instead of 403.
            const QString token = who.isEmpty() ? QString() : service.signInAs(who);
            const ServiceReply reply = service.request(method, path, body, token);
            QCOMPARE(reply.status, who.isEmpty() ? 401 : 403);
            QCOMPARE(reply.error(), error);
        }
        QCOMPARE(service.get("/admin/access", admin).at("mode").toString(), "open");
    }

    void overview() {
        const ServiceReply reply = service.get("/admin/overview", admin);
        QCOMPARE(reply.status, 200);
        // Exact numbers of the demo data. The values tied to recent days are only checked against
        // lower bounds or each other.
        QCOMPARE(reply.at("users.total").toInt(), 16);
        QCOMPARE(reply.at("users.pending").toInt(), 4);
        QVERIFY(reply.at("users.new_week").toInt() >= 5);
        for (const QString series : {"signups", "listens"}) {
            const QJsonArray points = reply.at("series." + series).toArray();
            QCOMPARE(points.size(), 30);
            // The series runs up to the current day, counted in UTC; a local date could differ
            // from it around midnight.
            QCOMPARE(points.last()["date"].toString(),
                     QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate));
        }
        int signups = 0;
        // Adds up the 30 daily values, so the sign-ups may fall on any of those days.
        for (const QJsonValue& point : reply.at("series.signups").toArray())
            signups += point["value"].toInt();
        QVERIFY(signups >= 10);
        QVERIFY(reply.at("listening.listens_week").toInt() >=
                reply.at("listening.listens_today").toInt());
        QVERIFY(reply.at("top_tracks").isArray());
    }

    void serviceStatusIsPublic() {
        // Sent without a token, unlike the /admin calls.
        const ServiceReply reply = service.get("/status/services");
        QCOMPARE(reply.status, 200);
        QStringList ids;
        for (const QJsonValue& entry : reply.at("services").toArray()) {
            ids << entry["id"].toString();
            QVERIFY(QStringList({"operational", "degraded", "down"})
                        .contains(entry["status"].toString()));
            // The latency may be null, but it must not be missing or a string.
            QVERIFY(entry["latency_ms"].isDouble() || entry["latency_ms"].isNull());
        }
        // Compares the order as well as the set of ids.
        QCOMPARE(ids, QStringList({"api", "database", "cache", "catalog", "telegram"}));
    }

    void userDirectory_data() {
        QTest::addColumn<QString>("query");
        // "total" counts the matches on all pages, "shown" the items on the requested one. The
        // counts fit together: 16 users less 4 pending and 3 banned leaves 9 active, and without
        // the 2 admins 7.
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("shown");
        QTest::addRow("everyone") << "" << 16 << 16;
        QTest::addRow("pending") << "?status=pending" << 4 << 4;
        QTest::addRow("banned") << "?status=banned" << 3 << 3;
        QTest::addRow("admins") << "?role=admin" << 2 << 2;
        QTest::addRow("active users") << "?status=active&role=user" << 7 << 7;
        QTest::addRow("name, any case") << "?query=OLGA" << 1 << 1;
        QTest::addRow("cyrillic name") << "?query=%D0%98%D0%B3%D0%BE%D1%80%D1%8C" << 1 << 1;
        // %25 is an encoded percent sign, which in an SQL LIKE pattern would match everyone.
        // Finding nobody shows that it is searched for as a plain character.
        QTest::addRow("wildcard is literal") << "?query=%25" << 0 << 0;
        // With 5 users a page, page 2 holds the 6th to the 10th of the 16. Page 9 at 50 a page
        // would begin after 400 users, so it is empty while the total stays 16.
        QTest::addRow("second page") << "?limit=5&page=2" << 16 << 5;
        QTest::addRow("past the end") << "?limit=50&page=9" << 16 << 0;
        QTest::addRow("all means no filter") << "?status=all&role=all" << 16 << 16;
    }

    void userDirectory() {
        QFETCH(QString, query);
        QFETCH(int, total);
        QFETCH(int, shown);
        const ServiceReply reply = service.get("/admin/users" + query, admin);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.at("total").toInt(), total);
        QCOMPARE(reply.at("items").toArray().size(), shown);
        const QJsonObject first = reply.at("items.0").toObject();
        // Past the end and for the wildcard row there is no first item, so there are no fields to
        // look for.
        if (shown > 0) {
            for (const QString key : {"id", "username", "email", "telegram_id", "avatar_url",
                                      "role", "status", "created_at", "last_active_at"})
                QVERIFY2(first.contains(key), qPrintable(key));
        }
        // The total alone would not show that the right users were picked, so here the status of
        // each item is checked.
        if (query.contains("status=pending")) {
            for (const QJsonValue& item : reply.at("items").toArray())
                QCOMPARE(item["status"].toString(), "pending");
        }
    }

    void userDirectoryRefusals_data() {
        QTest::addColumn<QString>("query");
        QTest::addRow("unknown status") << "?status=sleeping";
        QTest::addRow("unknown role") << "?role=root";
        QTest::addRow("page zero") << "?page=0";
        QTest::addRow("limit too big") << "?limit=100000";
        // Decodes to a 1 followed by other text. The whole value has to be a number; reading just
        // the leading 1 would wrongly give the first page.
        QTest::addRow("page not a number") << "?page=1%3B%20DROP%20TABLE%20users";
    }

    void userDirectoryRefusals() {
        QFETCH(QString, query);
        const ServiceReply reply = service.get("/admin/users" + query, admin);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.error(), "bad_request");
        QVERIFY(!reply.message().isEmpty());
        // After each refusal the directory still answers and still holds its 16 users.
        QCOMPARE(service.get("/admin/users", admin).at("total").toInt(), 16);
    }

    void userDetails() {
        const QString id = userId(service, admin, "listener@zefo.test");
        const ServiceReply reply = service.get("/admin/users/" + id + "/details", admin);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.at("user.email").toString(), "listener@zefo.test");
        // The counters must be JSON numbers even when they are zero, whereas last_listen_at only
        // has to be present and may be null.
        for (const QString key : {"listens_total", "listens_week", "likes", "playlists"})
            QVERIFY2(reply.at("activity." + key).isDouble(), qPrintable(key));
        QVERIFY(reply.at("activity").toObject().contains("last_listen_at"));
        QVERIFY(reply.at("top_tracks").isArray());
        QVERIFY(reply.at("devices").isArray());
        // An unknown number and an id that is no number are both treated as not found, not as a
        // bad request.
        QCOMPARE(service.get("/admin/users/999999/details", admin).status, 404);
        QCOMPARE(service.get("/admin/users/abc/details", admin).error(), "not_found");
    }

    // Approving lets the account in at once; the change is in the audit log.
    void approveAndAudit() {
        // Fetched before the approval and used again after it: the same token goes from
        // account_pending to 200, so the user need not sign in anew.
        const QString pendingToken = service.signInAs("pending");
        QCOMPARE(service.get("/user/profile", pendingToken).error(), "account_pending");
        const QString id = userId(service, admin, "pending@zefo.test");
        const ServiceReply changed =
            service.put("/admin/users/" + id, {{"status", "active"}}, admin);
        QCOMPARE(changed.status, 200);
        QCOMPARE(changed.at("status").toString(), "active");
        QCOMPARE(service.get("/auth/me", pendingToken).at("status").toString(), "active");
        QCOMPARE(service.get("/user/profile", pendingToken).status, 200);

        // Has to be read before the role change below, which adds a newer entry.
        const QJsonObject entry = latestAudit(service, admin);
        QCOMPARE(entry["admin_username"].toString(), "admin");
        QCOMPARE(entry["action"].toString(), "user.status");
        QCOMPARE(entry["target_label"].toString(), "pending");
        QCOMPARE(entry["details"]["from"].toString(), "pending");
        QCOMPARE(entry["details"]["to"].toString(), "active");

        // Possible only now that the account is active: userChangeRefusals() expects not_active
        // for a role change on a blocked user.
        const ServiceReply promoted = service.put("/admin/users/" + id, {{"role", "admin"}}, admin);
        QCOMPARE(promoted.at("role").toString(), "admin");
        QCOMPARE(latestAudit(service, admin)["action"].toString(), "user.role");
        // Ends with the account as an active, ordinary user. From here on signInAs("pending") no
        // longer gives a pending account.
        QCOMPARE(service.put("/admin/users/" + id, {{"role", "user"}}, admin).at("role").toString(),
                 "user");
    }

    void userChangeRefusals_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addRow("own account")
            << "admin@zefo.test" << QByteArray("{\"status\":\"banned\"}") << 409 << "own_account";
        // This account is an admin other than the one signed in, so the refusal is admin_protected
        // and not own_account.
        QTest::addRow("block an admin")
            << "dmitry@zefo.test" << QByteArray("{\"status\":\"banned\"}") << 409
            << "admin_protected";
        QTest::addRow("role of a blocked user")
            << "banned@zefo.test" << QByteArray("{\"role\":\"admin\"}") << 409 << "not_active";
        // Either field has a valid value by itself; it is the two in one request that are refused.
        QTest::addRow("both fields")
            << "listener@zefo.test" << QByteArray("{\"role\":\"admin\",\"status\":\"active\"}")
            << 400 << "bad_request";
        QTest::addRow("unknown status")
            << "listener@zefo.test" << QByteArray("{\"status\":\"gone\"}") << 400 << "bad_request";
        QTest::addRow("status a number")
            << "listener@zefo.test" << QByteArray("{\"status\":1}") << 400 << "bad_request";
        QTest::addRow("malformed JSON")
            << "listener@zefo.test" << QByteArray("{\"status\":") << 400 << "bad_request";
    }

    void userChangeRefusals() {
        QFETCH(QString, email);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString id = userId(service, admin, email);
        // A snapshot of the user, compared again after the refusal, so a request that is refused
        // but still changes something fails the test.
        const QJsonObject before =
            service.get("/admin/users/" + id + "/details", admin).at("user").toObject();
        // Sent as raw bytes because put() takes a QJsonObject and could not carry the malformed
        // body.
        const ServiceReply reply = service.request("PUT", "/admin/users/" + id, body, admin);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.error(), error);
        QCOMPARE(service.get("/admin/users/" + id + "/details", admin).at("user").toObject(),
                 before);
    }

    void deleteUser() {
        // Taken while the account still exists; after the deletion nobody could sign in with it.
        const QString bannedToken = service.signInAs("banned");
        const QString id = userId(service, admin, "banned@zefo.test");
        QCOMPARE(service.del("/admin/users/" + id, admin).status, 200);
        // A banned account would get 403; 401 shows that the token no longer belongs to any
        // account.
        QCOMPARE(service.get("/auth/me", bannedToken).status, 401);
        QCOMPARE(service.get("/admin/users/" + id + "/details", admin).status, 404);
        const QJsonObject entry = latestAudit(service, admin);
        QCOMPARE(entry["action"].toString(), "user.delete");
        // The log entry still names the user although the account itself is gone.
        QCOMPARE(entry["target_label"].toString(), "banned");

        QCOMPARE(service.del("/admin/users/" + id, admin).status, 404);
        QCOMPARE(service.del("/admin/users/" + userId(service, admin, "dmitry@zefo.test"), admin)
                     .error(),
                 "admin_protected");
        // The caller is an admin too, yet the answer is own_account: that rule takes precedence
        // over admin_protected.
        QCOMPARE(
            service.del("/admin/users/" + userId(service, admin, "admin@zefo.test"), admin).error(),
            "own_account");
    }

    // A new Telegram user is active under "open", pending under "approval", refused under
    // "closed"; known accounts still sign in under "closed".
    void accessModes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        QTest::addRow("approval") << "approval" << 200 << "pending";
        QTest::addRow("closed") << "closed" << 403 << "registration_closed";
        // Has to stay the last row: the mode remains set in the shared service, and
        // accessModeRefusals() expects to find "open".
        QTest::addRow("open") << "open" << 200 << "active";
    }

    void accessModes() {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QString, outcome);
        const ServiceReply set = service.put("/admin/access", {{"mode", mode}}, admin);
        QCOMPARE(set.status, 200);
        QCOMPARE(set.at("mode").toString(), mode);
        QCOMPARE(service.get("/admin/access", admin).at("mode").toString(), mode);

        // Static because the slot runs once for each row. The approval row signs in 900000001, the
        // closed row 900000002 and the open row 900000003; a repeated id could belong to an
        // account created by an earlier row and would not count as new.
        static qint64 nextTelegramId = 900000001;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const ServiceReply newcomer = service.post(
            "/auth/telegram/login",
            signTelegramWidgetData(
                {{"id", nextTelegramId++}, {"first_name", "New"}, {"auth_date", now}}, kBotToken));
        QCOMPARE(newcomer.status, status);
        // A refused newcomer gets no user object, so for a status other than 200 the outcome is
        // the error code.
        QCOMPARE(status == 200 ? newcomer.at("user.status").toString() : newcomer.error(), outcome);

        // This id belongs to an account that the service already has, so the sign-in must succeed
        // in each of the three modes, even without a first name in the data.
        const ServiceReply known = service.post(
            "/auth/telegram/login",
            signTelegramWidgetData({{"id", 700000101}, {"auth_date", now}}, kBotToken));
        QCOMPARE(known.status, 200);
        QCOMPARE(known.at("user.username").toString(), "Marta Lind");
    }

    void accessModeRefusals() {
        QCOMPARE(service.put("/admin/access", {{"mode", "secret"}}, admin).status, 400);
        // A list in place of the string; like the unknown mode it must be refused and leave the
        // setting as it was.
        QCOMPARE(service.request("PUT", "/admin/access", "{\"mode\":[1]}", admin).status, 400);
        QCOMPARE(service.get("/admin/access", admin).at("mode").toString(), "open");
    }

    void jobsList_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("total");
        // An empty status means no filter. The other four rows add up to 8 of the 10 jobs; the
        // remaining two have a status without a row here.
        QTest::addRow("all") << "" << 10;
        QTest::addRow("failed") << "failed" << 2;
        QTest::addRow("completed") << "completed" << 3;
        QTest::addRow("pending") << "pending" << 2;
        QTest::addRow("processing") << "processing" << 1;
    }

    void jobsList() {
        QFETCH(QString, status);
        QFETCH(int, total);
        const ServiceReply reply = service.get("/admin/jobs?status=" + status, admin);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.at("total").toInt(), total);
        const QJsonObject job = reply.at("items.0").toObject();
        for (const QString key : {"id", "kind", "status", "username", "stage", "attempts",
                                  "max_attempts", "progress", "error", "created_at"})
            QVERIFY2(job.contains(key), qPrintable(key));
        // Without a filter the first job may have any status, so there is nothing to compare.
        if (!status.isEmpty())
            QCOMPARE(job["status"].toString(), status);
        QCOMPARE(service.get("/admin/jobs?status=exploded", admin).status, 400);
    }

    void retryAndCancel() {
        const QJsonObject failed = firstJob(service, admin, "failed");
        QVERIFY(!failed["error"].toString().isEmpty());
        const ServiceReply retried =
            service.post("/admin/jobs/" + failed["id"].toString() + "/retry", {}, admin);
        QCOMPARE(retried.status, 200);
        QCOMPARE(retried.at("id"), failed["id"]);
        QCOMPARE(retried.at("status").toString(), "pending");
        // The retry also clears the old error, which was checked above to be filled.
        QVERIFY(retried.at("error").isNull());
        QCOMPARE(latestAudit(service, admin)["action"].toString(), "job.retry");

        // The retried job is pending now as well, so this may pick that one or one of the two that
        // were waiting before; either can be cancelled.
        const QJsonObject waiting = firstJob(service, admin, "pending");
        const ServiceReply cancelled =
            service.post("/admin/jobs/" + waiting["id"].toString() + "/cancel", {}, admin);
        QCOMPARE(cancelled.at("status").toString(), "cancelled");
        QCOMPARE(latestAudit(service, admin)["action"].toString(), "job.cancel");

        // A completed job accepts neither action. The refusal is about its state, so it has a code
        // of its own, while an unknown id gives 404.
        const QString done = firstJob(service, admin, "completed")["id"].toString();
        QCOMPARE(service.post("/admin/jobs/" + done + "/retry", {}, admin).error(), "job_state");
        QCOMPARE(service.post("/admin/jobs/" + done + "/cancel", {}, admin).error(), "job_state");
        QCOMPARE(service.post("/admin/jobs/424242/retry", {}, admin).status, 404);
    }

    // With a fast timer a retried job runs to completion and a failing one exhausts its attempts.
    void jobsRun() {
        // A second service with its own data, so the running jobs leave the shared one alone. It
        // has its own demo password and tokens too, hence the separate sign-in.
        ServiceFixture fast;
        QVERIFY2(fast.start({"--job-tick-ms", "30"}), qPrintable(fast.lastError()));
        const QString token = fast.signInAs("admin");
        const QString failedId = firstJob(fast, token, "failed")["id"].toString();
        QCOMPARE(fast.post("/admin/jobs/" + failedId + "/retry", {}, token).status, 200);

        QDeadlineTimer deadline(15000);
        QJsonArray jobs;
        // Fetches the list anew on each call and leaves it in `jobs`, so the checks below see the
        // last state. An empty list would also count as settled, but then the count of failures at
        // the end would not be 2.
        auto settled = [&] {
            jobs = fast.get("/admin/jobs", token).at("items").toArray();
            for (const QJsonValue& job : jobs) {
                if (QStringList({"pending", "processing", "retrying"})
                        .contains(job["status"].toString()))
                    return false;
            }
            return true;
        };
        // Sleeping here does not hold up the jobs, since the service is a process of its own.
        while (!settled() && !deadline.hasExpired())
            QThread::msleep(100);
        QVERIFY(!deadline.hasExpired());
        int failures = 0;
        for (const QJsonValue& job : jobs) {
            if (job["id"].toString() == failedId) {
                QCOMPARE(job["status"].toString(), "completed");
                QCOMPARE(job["progress"].toInt(), 100);
                // The retry starts the count again: one attempt in all, not one more on top of the
                // failed run.
                QCOMPARE(job["attempts"].toInt(), 1);
            }
            if (job["status"].toString() == "failed") {
                ++failures;
                // A job may end as failed only after using up its attempts, and it must say why.
                QCOMPARE(job["attempts"].toInt(), job["max_attempts"].toInt());
                QVERIFY(!job["error"].toString().isEmpty());
            }
        }
        QCOMPARE(failures, 2); // the other seeded failure and the retrying job that runs out
    }

    void auditPaging() {
        const ServiceReply page = service.get("/admin/audit?limit=2&page=1", admin);
        QCOMPARE(page.status, 200);
        QCOMPARE(page.at("limit").toInt(), 2);
        // Earlier tests have added entries, so the total has just a lower bound. It covers the
        // whole log, not the two entries of this page.
        QVERIFY(page.at("total").toInt() >= 8);
        QCOMPARE(page.at("items").toArray().size(), 2);
        // Newest first; equal times are allowed because two changes can fall into the same time
        // unit.
        QVERIFY(page.at("items.0.created_at").toInteger() >=
                page.at("items.1.created_at").toInteger());
        QCOMPARE(service.get("/admin/audit?limit=-1", admin).status, 400);
    }
};

// Creates a QCoreApplication without a GUI, which the fixture's event loops and network access
// need. The .moc include follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ServiceAdminTest)
#include "tst_service_admin.moc"
