// The console's rules without the service: paging, chart geometry, what a user's page and a
// job's line offer, audit texts, reading replies, the section loader's ordering, the confirm
// button's arming, and the row model's updates.
#include "rules/AdminRules.h"
#include "MemoryPreferences.h"
#include "locale/CatalogReader.h"
#include "locale/LocaleStore.h"
#include "records/AdminRecords.h"
#include "rules/ConfirmArm.h"
#include "rules/RowModel.h"
#include "rules/SectionLoader.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace zefo;
using namespace std::chrono_literals;

namespace {

QJsonValue json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

QString heights(const QList<ChartBar>& bars) {
    QStringList parts;
    for (const ChartBar& bar : bars)
        parts << QString::number(bar.height) + (bar.zero ? "z" : "");
    return parts.join(' ');
}

// Answers `value` after `ms`, or fails with `failure` when it is not empty.
QCoro::Task<int> answerLater(int value, int ms, QString failure = {}) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
    if (!failure.isEmpty())
        throw AdminReplyError(failure.toStdString());
    co_return value;
}

} // namespace

class AdminRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pager_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("shown"); // "from–to of total", back, next; or "hidden"
        QTest::addRow("one page exactly") << 1 << 50 << 50 << "hidden";
        QTest::addRow("empty") << 1 << 50 << 0 << "hidden";
        QTest::addRow("one over, first") << 1 << 50 << 51 << "1–50 of 51 -back +next";
        QTest::addRow("one over, second") << 2 << 50 << 51 << "51–51 of 51 +back -next";
        QTest::addRow("middle") << 2 << 50 << 160 << "51–100 of 160 +back +next";
        QTest::addRow("past the end") << 5 << 50 << 160 << "201–160 of 160 +back -next";
        // Any int comes through a reply's page, limit and total (numbers or numeric texts).
        QTest::addRow("huge page and limit") << 999999999 << 999999999 << 2147483647
                                             << "2147483647–2147483647 of 2147483647 +back -next";
        QTest::addRow("page past an int's reach")
            << 2147483647 << 50 << 160 << "2147483647–160 of 160 +back -next";
    }
    void pager() {
        QFETCH(int, page);
        QFETCH(int, limit);
        QFETCH(int, total);
        QFETCH(QString, shown);
        const PagerRange range = pagerRange(page, limit, total);
        QCOMPARE(range.visible ? QStringLiteral("%1–%2 of %3 %4back %5next")
                                     .arg(range.from)
                                     .arg(range.to)
                                     .arg(range.total)
                                     .arg(range.canGoBack ? '+' : '-')
                                     .arg(range.canGoForward ? '+' : '-')
                               : QStringLiteral("hidden"),
                 shown);
    }

    void chart_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("heights");
        QTest::addColumn<double>("total");
        QTest::addRow("all zero") << QList<double>{0, 0, 0} << "1.5z 1.5z 1.5z" << 0.0;
        QTest::addRow("scaled to the largest") << QList<double>{0, 5, 10} << "1.5z 50 100" << 15.0;
        QTest::addRow("small values stay visible") << QList<double>{1, 1000} << "3 100" << 1001.0;
        QTest::addRow("largest below one") << QList<double>{0.5} << "50" << 0.5;
    }
    void chart() {
        QFETCH(QList<double>, values);
        QFETCH(QString, heights);
        QFETCH(double, total);
        QList<ChartPoint> points;
        for (double value : values)
            points.append({QStringLiteral("2026-12-01"), value});
        const QList<ChartBar> bars = chartBars(points);
        QCOMPARE(::heights(bars), heights);
        QCOMPARE(chartTotal(points), total);
        // Each bar stands on the bottom, 0.62 of its slot wide and 0.19 of it in.
        const double slot = 300.0 / values.size();
        for (qsizetype i = 0; i < bars.size(); ++i) {
            QCOMPARE(bars[i].y + bars[i].height, 100.0);
            QCOMPARE(bars[i].width, slot * 0.62);
            QCOMPARE(bars[i].x, slot * double(i) + slot * 0.19);
        }
    }

    void userControls_data() {
        QTest::addColumn<bool>("self");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("offers"); // role action, status action, ban, delete
        QTest::addRow("own account") << true << "admin"
                                     << "active"
                                     << "- - noban nodelete";
        QTest::addRow("another admin") << false << "admin"
                                       << "active"
                                       << "remove_admin ban noban delete:disabled";
        QTest::addRow("active user") << false << "user"
                                     << "active"
                                     << "make_admin ban ban delete";
        QTest::addRow("waiting user") << false << "user"
                                      << "pending"
                                      << "- decide noban delete";
        QTest::addRow("blocked user") << false << "user"
                                      << "banned"
                                      << "- unban noban delete";
        QTest::addRow("blocked admin") << false << "admin"
                                       << "banned"
                                       << "- unban noban delete:disabled";
    }
    void userControls() {
        QFETCH(bool, self);
        QFETCH(QString, role);
        QFETCH(QString, status);
        QFETCH(QString, offers);
        AdminUser user;
        user.role = role;
        user.status = status;
        user.isSelf = self;
        const UserControls controls = zefo::userControls(user);
        const auto orDash = [](const QString& text) { return text.isEmpty() ? "-" : text; };
        QCOMPARE(QStringList({orDash(controls.roleAction), orDash(controls.statusAction),
                              controls.banEnabled ? "ban" : "noban",
                              !controls.deleteShown    ? "nodelete"
                              : controls.deleteEnabled ? "delete"
                                                       : "delete:disabled"})
                     .join(' '),
                 offers);
    }

    void jobLines_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<double>("fill");
        QTest::addRow("queued") << "pending" << 0.0 << int(JobControl::Cancel) << "neutral" << 0.0;
        QTest::addRow("running") << "processing" << 35.0 << int(JobControl::Progress) << "highlight"
                                 << 0.35;
        QTest::addRow("running past 100")
            << "processing" << 130.0 << int(JobControl::Progress) << "highlight" << 1.0;
        QTest::addRow("retrying") << "retrying" << 55.0 << int(JobControl::Cancel) << "warning"
                                  << 0.55;
        QTest::addRow("failed") << "failed" << 40.0 << int(JobControl::Retry) << "danger" << 0.4;
        QTest::addRow("done") << "completed" << 100.0 << int(JobControl::None) << "accent" << 1.0;
        QTest::addRow("cancelled")
            << "cancelled" << 0.0 << int(JobControl::Retry) << "neutral" << 0.0;
    }
    void jobLines() {
        QFETCH(QString, status);
        QFETCH(double, progress);
        QFETCH(int, control);
        QFETCH(QString, tone);
        QFETCH(double, fill);
        AdminJob job;
        job.status = status;
        job.progress = progress;
        const JobRow row = jobRow(job);
        QCOMPARE(int(row.control), control);
        QCOMPARE(row.tone, tone);
        QCOMPARE(row.fill, fill);
    }

    // An action without a catalog text is shown as it came; a change reads "from → to".
    void auditTexts() {
        MemoryPreferences preferences;
        LocaleStore locale(preferences, readCatalogs(bundledCatalogPaths()), "en-US");
        const auto page = adminReply::auditPage(json(R"({"items": [
            {"id": 1, "admin_username": "admin", "action": "user.role", "target_label": "kenji",
             "details": {"from": "user", "to": "admin"}, "created_at": 1800000000},
            {"id": 2, "admin_username": "admin", "action": "user.role.extra",
             "target_label": null, "details": {"from": 1}, "created_at": 1800000001}
        ], "total": 2, "page": 1, "limit": 50})"));
        const AuditRow known = auditRow(page.items.at(0));
        QCOMPARE(known.actionKey, QStringLiteral("admin.audit.action.user_role"));
        QCOMPARE(locale.t(known.actionKey), QStringLiteral("changed the role of"));
        QCOMPARE(known.details, QStringLiteral("user → admin"));
        QCOMPARE(known.targetLabel, QStringLiteral("kenji"));
        const AuditRow unknown = auditRow(page.items.at(1));
        QVERIFY(!locale.hasMessage(unknown.actionKey));
        QCOMPARE(unknown.action, QStringLiteral("user.role.extra"));
        QCOMPARE(unknown.details, QString());
        QCOMPARE(unknown.targetLabel, QString());
    }

    void malformedReplies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("reader");
        QTest::addRow("a list for a page") << QByteArray("[]") << "users";
        QTest::addRow("a page without items") << QByteArray(R"({"total": 3})") << "users";
        QTest::addRow("items that are no list") << QByteArray(R"({"items": {}})") << "jobs";
        QTest::addRow("status without services") << QByteArray(R"({"ok": true})") << "services";
        QTest::addRow("unknown access mode") << QByteArray(R"({"mode": "everyone"})") << "access";
        QTest::addRow("details without a user") << QByteArray(R"({"user": 5})") << "details";
    }
    void malformedReplies() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, reader);
        const QJsonValue value = QJsonDocument::fromJson("[" + reply + "]").array().at(0);
        const auto read = [&] {
            if (reader == "users")
                adminReply::userPage(value);
            else if (reader == "jobs")
                adminReply::jobPage(value);
            else if (reader == "services")
                adminReply::services(value);
            else if (reader == "access")
                adminReply::accessMode(value);
            else
                adminReply::details(value);
        };
        QVERIFY_THROWS_EXCEPTION(AdminReplyError, read());
    }

    // Inside a record, odd members read as empty rather than failing the whole list.
    void lenientRecords() {
        const auto page = adminReply::userPage(json(R"({"items": [
            {"id": 7, "username": "kenji", "email": null, "telegram_id": 700000101,
             "role": "user", "status": "active", "created_at": "soon", "last_active_at": null},
            "not a user"
        ], "total": "12", "page": 0, "limit": 50})"));
        QCOMPARE(page.items.size(), 1);
        const AdminUser& user = page.items.first();
        QCOMPARE(user.id, QStringLiteral("7"));
        QCOMPARE(user.email, QString());
        QVERIFY(user.hasTelegram);
        QCOMPARE(user.createdAt, 0);
        QCOMPARE(user.lastActiveAt, 0);
        QCOMPARE(page.total, 12);
        QCOMPARE(page.page, 1);
        const auto details = adminReply::details(json(R"({"user": {"id": "3"}, "devices": [
            {"device_id": "d1", "device_name": "Laptop", "device_type": "desktop", "last_active": 5},
            {"device_id": "d2", "device_name": null, "device_type": "phone"},
            {"device_id": "d3"}]})"));
        QCOMPARE(details.devices.size(), 3);
        QCOMPARE(details.devices[0].name + "/" + details.devices[0].type,
                 QStringLiteral("Laptop/desktop"));
        QCOMPARE(details.devices[1].name + "/" + details.devices[1].type, QStringLiteral("phone/"));
        QCOMPARE(details.devices[2].name + "/" + details.devices[2].type, QStringLiteral("d3/"));
        const auto services = adminReply::services(json(R"({"services": [
            {"id": "api", "status": "operational", "latency_ms": 3},
            {"id": "queue", "status": "down", "latency_ms": null}]})"));
        QVERIFY(services[0].hasLatency);
        QVERIFY(!services[1].hasLatency);
    }

    // Only the newest load's answer is applied: an older one that arrives late is dropped.
    // A failure keeps the data shown and sets the error; the next success clears it.
    void loaderNewestWins() {
        int changes = 0;
        QList<std::pair<int, int>> plan; // value, delay of each load
        QString failure;
        SectionLoader<int> loader(
            [&](QString) {
                const auto [value, delay] = plan.takeFirst();
                return answerLater(value, delay, failure);
            },
            [&] { ++changes; });
        loader.load();
        QCOMPARE(changes, 0); // without a token nothing happens
        loader.setToken("t");
        plan = {{1, 300}, {2, 20}};
        loader.load();
        loader.load();
        QVERIFY(loader.isLoading());
        QVERIFY(QTest::qWaitFor([&] { return loader.data().has_value(); }));
        QCOMPARE(*loader.data(), 2);
        QVERIFY(!loader.isLoading());
        QTest::qWait(400); // the first answer has come and gone
        QCOMPARE(*loader.data(), 2);

        failure = "no answer";
        plan = {{3, 10}};
        loader.load();
        QVERIFY(QTest::qWaitFor([&] { return loader.error().has_value(); }));
        QCOMPARE(*loader.error(), QStringLiteral("no answer"));
        QCOMPARE(*loader.data(), 2);
        QVERIFY(!loader.isLoading());

        failure.clear();
        plan = {{4, 10}};
        loader.load();
        QVERIFY(QTest::qWaitFor([&] { return !loader.isLoading(); }));
        QCOMPARE(*loader.data(), 4);
        QVERIFY(!loader.error().has_value());

        // Another account: nothing of the old one stays, and its late answer is dropped.
        plan = {{5, 100}};
        loader.load();
        loader.setToken("u");
        QVERIFY(!loader.data().has_value());
        QTest::qWait(200);
        QVERIFY(!loader.data().has_value());
    }

    // The first press arms, the second confirms; left alone, it disarms after 3 s.
    void confirmArm() {
        ConfirmArm arm;
        QSignalSpy armed(&arm, &ConfirmArm::armedChanged);
        QCOMPARE(arm.armMs(), 3000);
        QVERIFY(!arm.press());
        QVERIFY(arm.armed());
        QVERIFY(arm.press());
        QVERIFY(!arm.armed());

        QElapsedTimer clock;
        QVERIFY(!arm.press());
        clock.start();
        QTest::qWait(2700);
        QVERIFY(arm.armed());
        QVERIFY(QTest::qWaitFor([&] { return !arm.armed(); }, 1000));
        QVERIFY2(clock.elapsed() >= 2990 && clock.elapsed() < 3600,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(armed.count(), 4);
        // After the timeout a press arms again rather than confirming.
        QVERIFY(!arm.press());
    }

    // Rows with the same ids only tell the rows that changed; one row gone is removed alone.
    void rowModelUpdates() {
        RowModel model(AdminUser::staticMetaObject);
        const auto users = [](const QStringList& entries) {
            QList<AdminUser> list;
            for (const QString& entry : entries) {
                AdminUser user;
                user.id = entry.section(':', 0, 0);
                user.status = entry.section(':', 1, 1);
                list.append(user);
            }
            return list;
        };
        model.setRecords(users({"1:active", "2:pending", "3:pending"}));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        model.setRecords(users({"1:active", "2:active", "3:pending"}));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toModelIndex().row(), 1);
        QCOMPARE(rowValue(model, 1, "status"), QStringLiteral("active"));

        model.setRecords(users({"1:active", "3:pending"}));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(model.count(), 2);

        model.setRecords(users({"4:active"}));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(rowValue(model, 0, "rowId"), QStringLiteral("4"));
    }

    void sections_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("section");
        QTest::addRow("known") << "jobs"
                               << "jobs";
        QTest::addRow("missing") << ""
                                 << "overview";
        QTest::addRow("unknown") << "settings"
                                 << "overview";
        QTest::addRow("case matters") << "Users"
                                      << "overview";
    }
    void sections() {
        QFETCH(QString, requested);
        QFETCH(QString, section);
        QCOMPARE(adminSection(requested), section);
    }

private:
    static QString rowValue(RowModel& model, int row, const char* name) {
        return model.data(model.index(row), model.roleNames().key(name)).toString();
    }
};

QTEST_MAIN(AdminRulesTest)
#include "AdminRulesTest.moc"
