// The console over the running service, signed in as the demo admin: paging at the page
// boundary, the search's delay, own-account rules, requests approved one after another, job
// actions in each state, the access mode, the refresh while shown, and the route.
#include "AdminRig.h"

#include <QJsonArray>

using namespace zefo;

namespace {

// A new active account, made through the simulated Telegram bot chat.
void addAccount(ServiceFixture& service, const QString& name) {
    static qint64 telegramId = 7'200'000;
    const QString botUrl = service.post("/auth/telegram/bot/start", {}).at("bot_url").toString();
    const QString code = QUrlQuery(QUrl(botUrl)).queryItemValue("start");
    QUrlQuery form;
    form.addQueryItem("code", code);
    form.addQueryItem("telegram_id", QString::number(++telegramId));
    form.addQueryItem("name", name);
    service.request("POST", "/telegram/bot/confirm", form.toString(QUrl::FullyEncoded).toUtf8(), {},
                    {{"Content-Type", "application/x-www-form-urlencoded"}});
    service.post("/auth/telegram/bot/poll", {{"code", code}});
}

QString userIdOf(ServiceFixture& service, const QString& token, const QString& name) {
    const ServiceReply reply = service.get("/admin/users?query=" + name, token);
    for (const QJsonValue& user : reply.object().value("items").toArray())
        if (user["username"].toString() == name)
            return user["id"].isString() ? user["id"].toString()
                                         : QString::number(user["id"].toInteger());
    return {};
}

QString pagerText(const PagerRange& range) {
    return range.visible ? QStringLiteral("%1–%2 of %3 %4%5")
                               .arg(range.from)
                               .arg(range.to)
                               .arg(range.total)
                               .arg(range.canGoBack ? "<" : "-", range.canGoForward ? ">" : "-")
                         : QStringLiteral("hidden");
}

} // namespace

class AdminConsoleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> service;

private Q_SLOTS:
    void init() {
        service = std::make_unique<ServiceFixture>();
        // Jobs stay where the seed put them; new accounts come through the bot chat.
        QVERIFY2(service->start({"--telegram-bot-token", "123456:admin-test",
                                 "--simulate-telegram-bot", "--job-tick-ms", "600000"}),
                 qPrintable(service->lastError()));
    }
    void cleanup() { service.reset(); }

    // 50 users fit one page: no pager. The 51st makes two pages; the second holds one user.
    void pagerAtThePageBoundary() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        for (int i = 0; i < 34; ++i) // the seed holds 16
            addAccount(*service, QStringLiteral("listener-%1").arg(i));
        rig.open("/admin?section=users");
        UsersSection& users = *rig.console.users();
        QVERIFY(AdminRig::settled(users));
        QCOMPARE(users.rows()->count(), 50);
        QCOMPARE(pagerText(users.pager()), QStringLiteral("hidden"));

        addAccount(*service, QStringLiteral("the-51st"));
        users.reload();
        QVERIFY(QTest::qWaitFor([&] { return users.pager().visible; }, 10000));
        QCOMPARE(pagerText(users.pager()), QStringLiteral("1–50 of 51 ->"));
        users.setPage(2);
        QVERIFY(QTest::qWaitFor([&] { return users.rows()->count() == 1; }, 10000));
        QCOMPARE(pagerText(users.pager()), QStringLiteral("51–51 of 51 <-"));
        QCOMPARE(QUrlQuery(rig.network.urlsOf("/admin/users").constLast()).toString(),
                 QStringLiteral("page=2&limit=50"));
    }

    // Typing sends one request 300 ms after the last change, for the trimmed text, from page 1.
    void searchSendsOnceAfterTheLastChange() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        rig.open("/admin?section=users");
        UsersSection& users = *rig.console.users();
        QVERIFY(AdminRig::settled(users));
        users.setPage(2);
        QVERIFY(AdminRig::settled(users));
        const int before = rig.network.count("GET", "/admin/users");

        for (const QString& text : {"o", "ol", "olg", " olga "}) {
            users.setSearchText(text);
            QTest::qWait(120);
        }
        QCOMPARE(rig.network.count("GET", "/admin/users"), before);
        QTest::qWait(250); // 370 ms after the last keystroke
        QCOMPARE(rig.network.count("GET", "/admin/users"), before + 1);
        QCOMPARE(QUrlQuery(rig.network.urlsOf("/admin/users").constLast()).toString(),
                 QStringLiteral("query=olga&page=1&limit=50"));
        QCOMPARE(users.page(), 1);
        QVERIFY(AdminRig::settled(users));
        QCOMPARE(column(*users.rows(), "username"), QStringList{"Ольга"});

        // The same text with other spaces is the same search: nothing is sent.
        users.setSearchText("olga");
        QTest::qWait(450);
        QCOMPARE(rig.network.count("GET", "/admin/users"), before + 1);

        // A search that finds nobody says so (rather than "no users yet").
        users.setSearchText("nobody-by-that-name");
        QVERIFY(QTest::qWaitFor([&] { return users.appliedSearch() == "nobody-by-that-name"; }));
        QVERIFY(QTest::qWaitFor([&] { return !users.loading() && users.rows()->count() == 0; }));
    }

    // The admin's own row is marked; the own page offers no role, status or delete; another
    // admin can be neither blocked nor deleted until the role is removed; a waiting user is
    // decided, not promoted.
    void ownAccountAndOtherAdminRules() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        rig.open("/admin?section=users");
        UsersSection& users = *rig.console.users();
        QVERIFY(AdminRig::settled(users));
        const QStringList names = column(*users.rows(), "username");
        const QStringList self = column(*users.rows(), "isSelf");
        QCOMPARE(self.count("true"), 1);
        QCOMPARE(names.at(self.indexOf("true")), QStringLiteral("admin"));

        UserPageSection& page = *rig.console.userPage();
        const auto open = [&](const QString& name) {
            users.openUser(userIdOf(*service, rig.token(), name));
            return QTest::qWaitFor([&] { return page.hasData() && !page.loading(); }, 10000);
        };
        QVERIFY(open("admin"));
        QCOMPARE(rig.console.userId(), page.user().id);
        UserControls own = page.controls();
        QVERIFY(own.isSelf);
        QCOMPARE(own.roleAction, QString());
        QCOMPARE(own.statusAction, QString());
        QVERIFY(!own.deleteShown);

        rig.history.back();
        QCOMPARE(rig.console.userId(), QString());
        QVERIFY(open("dmitry_k"));
        UserControls admin = page.controls();
        QCOMPARE(admin.roleAction, QStringLiteral("remove_admin"));
        QCOMPARE(admin.statusAction, QStringLiteral("ban"));
        QVERIFY(!admin.banEnabled);
        QVERIFY(admin.deleteShown && !admin.deleteEnabled);
        page.changeRole("user");
        QVERIFY(page.busy());
        QVERIFY(QTest::qWaitFor([&] { return page.user().role == "user" && !page.loading(); }));
        QCOMPARE(page.actionError(), QString());
        UserControls demoted = page.controls();
        QCOMPARE(demoted.roleAction, QStringLiteral("make_admin"));
        QVERIFY(demoted.banEnabled && demoted.deleteEnabled);

        rig.history.back();
        QVERIFY(open("pending"));
        QCOMPARE(page.controls().roleAction, QString());
        QCOMPARE(page.controls().statusAction, QStringLiteral("decide"));

        // Deleting returns to the list and the user is gone.
        rig.history.back();
        QVERIFY(open("dmitry_k"));
        page.deleteUser();
        QVERIFY(QTest::qWaitFor([&] { return rig.console.userId().isEmpty(); }));
        QCOMPARE(rig.history.location().address(), QStringLiteral("/admin?section=users"));
        QCOMPARE(userIdOf(*service, rig.token(), "dmitry_k"), QString());
    }

    // Approve all approves the list as shown, one request after another; a failure in the
    // middle is shown, stays shown, and the next user is still approved. The dot goes when the
    // last request is decided.
    void approveAllInOrderWithAFailureInTheMiddle() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        rig.open("/admin?section=requests");
        RequestsSection& requests = *rig.console.requests();
        QVERIFY(AdminRig::settled(requests));
        QVERIFY(QTest::qWaitFor([&] { return rig.console.hasPending(); }));
        const QStringList ids = column(*requests.rows(), "rowId");
        QCOMPARE(ids.size(), 4);
        QVERIFY(requests.approveAllShown());
        const QString failing = ids.at(1);
        rig.network.refused << "/admin/users/" + failing;

        requests.approveAll();
        QVERIFY(requests.approvingAll());
        QVERIFY(QTest::qWaitFor([&] { return !requests.approvingAll(); }, 20000));
        QStringList puts;
        for (const QString& sent : rig.network.sent)
            if (sent.startsWith("PUT "))
                puts << sent.mid(int(strlen("PUT /admin/users/")));
        QCOMPARE(puts, ids);
        QCOMPARE(rig.network.mostInFlight.value("PUT"), 1);
        QVERIFY(!requests.actionError().isEmpty());
        QCOMPARE(column(*requests.rows(), "rowId"), QStringList{failing});
        QCOMPARE(requests.loader().data()->total, 1);
        QVERIFY(!requests.approveAllShown());

        // The last one approved: the list is empty and the dot goes after the check.
        rig.network.refused.clear();
        requests.approve(failing);
        QVERIFY(QTest::qWaitFor([&] { return requests.rows()->count() == 0; }));
        QCOMPARE(requests.actionError(), QString());
        QVERIFY(QTest::qWaitFor([&] { return !rig.console.hasPending(); }));
        const ServiceReply pending = service->get("/admin/users?status=pending", rig.token());
        QCOMPARE(pending.at("total").toInt(), 0);
    }

    void jobActionsInEachState_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("after"); // the status shown afterwards
        QTest::addColumn<bool>("fails");
        QTest::addRow("failed: retry") << "failed" << int(JobControl::Retry) << "retry"
                                       << "pending" << false;
        QTest::addRow("cancelled: retry") << "cancelled" << int(JobControl::Retry) << "retry"
                                          << "pending" << false;
        QTest::addRow("pending: cancel") << "pending" << int(JobControl::Cancel) << "cancel"
                                         << "cancelled" << false;
        QTest::addRow("retrying: cancel") << "retrying" << int(JobControl::Cancel) << "cancel"
                                          << "cancelled" << false;
        // Lines that offer nothing: the service refuses, the line stays as it was.
        QTest::addRow("processing: cancel") << "processing" << int(JobControl::Progress) << "cancel"
                                            << "processing" << true;
        QTest::addRow("completed: retry") << "completed" << int(JobControl::None) << "retry"
                                          << "completed" << true;
    }
    void jobActionsInEachState() {
        QFETCH(QString, status);
        QFETCH(int, control);
        QFETCH(QString, action);
        QFETCH(QString, after);
        QFETCH(bool, fails);
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        rig.open("/admin?section=jobs");
        JobsSection& jobs = *rig.console.jobs();
        QVERIFY(AdminRig::settled(jobs));
        const int row = int(column(*jobs.rows(), "status").indexOf(status));
        QVERIFY(row >= 0);
        QCOMPARE(rowValue(*jobs.rows(), row, "control").toInt(), control);
        const QString id = rowValue(*jobs.rows(), row, "rowId").toString();

        action == "retry" ? jobs.retry(id) : jobs.cancel(id);
        QVERIFY(jobs.busyIds().contains(id));
        action == "retry" ? jobs.retry(id) : jobs.cancel(id); // one action at a time
        QVERIFY(QTest::qWaitFor([&] { return jobs.busyIds().isEmpty(); }));
        QCOMPARE(rig.network.count("POST", "/admin/jobs/" + id + "/" + action), 1);
        QCOMPARE(rowValue(*jobs.rows(), row, "status").toString(), after);
        QCOMPARE(jobs.actionError().isEmpty(), !fails);
    }

    // The filter goes back to page 1 and asks for the status.
    void jobFilter() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        rig.open("/admin?section=jobs");
        JobsSection& jobs = *rig.console.jobs();
        QVERIFY(AdminRig::settled(jobs));
        jobs.setPage(3);
        jobs.setStatus("failed");
        QCOMPARE(jobs.page(), 1);
        QVERIFY(QTest::qWaitFor([&] { return !jobs.loading(); }));
        QCOMPARE(QUrlQuery(rig.network.urlsOf("/admin/jobs").constLast()).toString(),
                 QStringLiteral("status=failed&page=1&limit=50"));
        QCOMPARE(column(*jobs.rows(), "status"), (QStringList{"failed", "failed"}));
    }

    // A choice shows at once and the answer's mode stays; a failed change puts the previous
    // mode back and says why.
    void accessModeRestoredOnAFailedChange() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        rig.open("/admin?section=access");
        AccessSection& access = *rig.console.access();
        QVERIFY(AdminRig::settled(access));
        QCOMPARE(access.mode(), QStringLiteral("open"));

        access.choose("approval");
        QCOMPARE(access.mode(), QStringLiteral("approval"));
        QVERIFY(QTest::qWaitFor([&] { return rig.network.inFlight.value("PUT") == 0; }));
        QCOMPARE(access.mode(), QStringLiteral("approval"));
        QCOMPARE(service->get("/admin/access", rig.token()).at("mode").toString(),
                 QStringLiteral("approval"));

        rig.network.refused << "/admin/access";
        access.choose("closed");
        QCOMPARE(access.mode(), QStringLiteral("closed"));
        QVERIFY(QTest::qWaitFor([&] { return !access.actionError().isEmpty(); }));
        QCOMPARE(access.mode(), QStringLiteral("approval"));

        // A mode the service refuses is put back the same way, with the service's message.
        rig.network.refused.clear();
        access.choose("everyone");
        QVERIFY(QTest::qWaitFor([&] { return access.mode() == "approval"; }));
        QVERIFY(QTest::qWaitFor([&] { return rig.network.inFlight.value("PUT") == 0; }));
        QVERIFY(!access.actionError().isEmpty());
        QCOMPARE(service->get("/admin/access", rig.token()).at("mode").toString(),
                 QStringLiteral("approval"));
    }

    // A non-admin sees the no-access state and nothing is asked of the service.
    void nothingIsRequestedForNonAdmins() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("listener"));
        rig.open("/admin?section=users");
        QVERIFY(!rig.console.isAdmin());
        QTest::qWait(300);
        QCOMPARE(rig.network.countUnder("/admin"), 0);
        QVERIFY(!rig.console.users()->hasData());
    }

    // The open section reloads on its refresh while shown, on focus, and on entry; hidden,
    // nothing is asked. Section and user live in the route: back and forward restore them.
    void refreshWhileShownAndTheRoute() {
        AdminRig rig(*service);
        QVERIFY(rig.signInAs("admin"));
        QCOMPARE(rig.console.refreshTimer().interval(), 15000);
        rig.console.refreshTimer().setInterval(200);
        rig.open("/admin?section=audit");
        QVERIFY(AdminRig::settled(*rig.console.audit()));
        QTest::qWait(700);
        const int shown = rig.network.count("GET", "/admin/audit");
        QVERIFY2(shown >= 3, qPrintable(QString::number(shown)));

        rig.console.setShown(false);
        QTest::qWait(200);
        const int hidden = rig.network.count("GET", "/admin/audit");
        QTest::qWait(600);
        QCOMPARE(rig.network.count("GET", "/admin/audit"), hidden);
        rig.console.windowFocused(); // not on screen: nothing
        QCOMPARE(rig.network.count("GET", "/admin/audit"), hidden);
        rig.console.setShown(true);
        QCOMPARE(rig.network.count("GET", "/admin/audit"), hidden + 1);
        rig.console.refreshTimer().setInterval(60000);
        rig.console.refreshTimer().start();
        rig.console.windowFocused();
        QCOMPARE(rig.network.count("GET", "/admin/audit"), hidden + 2);
        QVERIFY(AdminRig::settled(*rig.console.audit()));

        rig.console.openSection("jobs");
        QCOMPARE(rig.history.location().address(), QStringLiteral("/admin?section=jobs"));
        rig.console.openUser("3");
        QCOMPARE(rig.console.userId(), QStringLiteral("3"));
        rig.history.back();
        QCOMPARE(rig.console.section(), QStringLiteral("jobs"));
        QCOMPARE(rig.console.userId(), QString());
        rig.history.back();
        QCOMPARE(rig.console.section(), QStringLiteral("audit"));
        rig.history.forward();
        rig.history.forward();
        QCOMPARE(rig.console.section(), QStringLiteral("jobs"));
        QCOMPARE(rig.console.userId(), QStringLiteral("3"));
        rig.history.route("/admin?section=nonsense");
        QCOMPARE(rig.console.section(), QStringLiteral("overview"));
    }
};

QTEST_MAIN(AdminConsoleTest)
#include "AdminConsoleTest.moc"
