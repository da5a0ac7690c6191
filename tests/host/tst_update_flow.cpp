// The client's update flow (UpdateStore) through the host's real bridge and updater, against
// the substitute service serving archives signed with the real minisign: the statuses and
// their transitions, the silent re-check, the progress, the restart into the new version,
// "later" for 3 hours on a test clock, and the project menu's marks.
#include "ClientFollows.h"
#include "HostBridge.h"
#include "UpdateFixture.h"
#include "UpdateRelay.h"
#include "commands/UpdateCommands.h"
#include "desktop/HostCommands.h"
#include "platform/SelfInstall.h"
#include "shell/UpdateChecks.h"
#include "update/UpdateStore.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace zefo;
using namespace zefo::host;

namespace {

constexpr qint64 kThreeHours = 3 * 60 * 60 * 1000;

// The host as the program builds it, for a per-user install of the probe under `name`; its
// feed goes through a relay so that the service behind it can be stopped or replaced.
struct FlowRig {
    UpdateFixture& f;
    QString name;
    UpdateRelay relay;
    HostBridge bridge;
    UpdateService service;
    HostCommands commands{&bridge};
    qint64 now = 1'800'000'000'000;
    UpdateStore store{&commands, /*windowChrome=*/true, [this] { return now; }};
    UpdateChecks checks{true};
    Subscription follow = followUpdateChecks(store, checks);
    QList<UpdateState> seen;
    Subscription record =
        store.subscribe([this](const UpdateState& s, const UpdateState&) { seen << s; });

    FlowRig(UpdateFixture& fixture, const QString& installName,
            UpdateRelay::Mode mode = UpdateRelay::Mode::Pass)
        : f(fixture)
        , name(installName)
        , relay(mode)
        , service({QUrl(relay.origin() + "/updates/latest.json"), fixture.publicKey("trusted"),
                   UpdateFixture::kRunning, QStringLiteral("linux-x86_64")},
                  SelfInstall::forProgram(fixture.makeInstall(installName))) {
        bridge.registerCommand("app_version", [](const QJsonObject&) {
            return HostReply::success(UpdateFixture::kRunning);
        });
        // As the program restarts: whatever the launcher starts now.
        bridge.registerCommand("restart", [this](const QJsonObject&) {
            QProcess process;
            process.setProgram(service.selfInstall().launcherPath());
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("ZEFO_PROBE_LOG", restartLog());
            process.setProcessEnvironment(environment);
            return process.startDetached() ? HostReply::success()
                                           : HostReply::failure("failed to restart");
        });
        registerUpdateCommands(bridge, service);
    }

    QString restartLog() const { return f.path(name + "-restarted.log"); }
    bool serve(ServiceFixture& fixture, const QString& version, const QString& archive) {
        const bool started = UpdateFixture::serve(fixture, version, archive, relay.origin());
        relay.setUpstream(fixture.baseUrl());
        return started;
    }
    void check() { QCoro::waitFor(store.check()); }
    void install() { QCoro::waitFor(store.install()); }
};

} // namespace

class UpdateFlowTest : public QObject {
    Q_OBJECT

    UpdateFixture f;
    QString good;
    QString newer;
    QString otherKey;

private slots:
    void initTestCase() {
        QVERIFY(f.prepare());
        good = f.release("0.3.0", "trusted");
        newer = f.release("0.3.1", "trusted");
        otherKey = f.release("0.3.0", "other");
        QVERIFY(!good.isEmpty() && !newer.isEmpty() && !otherKey.isEmpty());
    }

    void upToDate_data() {
        QTest::addColumn<QString>("offered");
        QTest::addRow("feed answers 204") << "";
        QTest::addRow("feed offers the running version") << UpdateFixture::kRunning;
    }
    void upToDate() {
        QFETCH(QString, offered);
        FlowRig rig(f, QTest::currentDataTag());
        ServiceFixture service;
        QVERIFY(rig.serve(service, offered, good));
        rig.check();
        QCOMPARE(rig.seen.size(), 3); // the version, "checking", "up_to_date"
        QCOMPARE(rig.seen.at(0).currentVersion, UpdateFixture::kRunning);
        QCOMPARE(rig.seen.at(1).status, UpdateStatus::Checking);
        QCOMPARE(rig.store.state().status, UpdateStatus::UpToDate);
        QCOMPARE(rig.store.state().version, std::nullopt);
        QVERIFY(!rig.store.bannerVisible());
        QCOMPARE(rig.checks.mark(), UpdateMark::UpToDate);
        QVERIFY(!rig.checks.checking());
    }

    // Offered, then "Update": progress up to 1, installed, and the restart starts the new
    // version from the install.
    void offeredInstalledAndRestarted() {
        FlowRig rig(f, "flow-install");
        ServiceFixture service;
        QVERIFY(rig.serve(service, "0.3.0", good));
        rig.check();
        const UpdateState offered = rig.store.state();
        QCOMPARE(offered.status, UpdateStatus::Available);
        QCOMPARE(offered.version, "0.3.0");
        QCOMPARE(offered.notes, "Faster start");
        QCOMPARE(offered.error, std::nullopt);
        QVERIFY(rig.store.bannerVisible());
        QCOMPARE(rig.checks.mark(), UpdateMark::Unmarked);

        rig.seen.clear();
        rig.install();
        QVERIFY(rig.seen.size() >= 2); // 0, …, 1
        double last = -1;
        for (const UpdateState& s : rig.seen) {
            QCOMPARE(s.status, UpdateStatus::Downloading);
            QVERIFY(s.progress);
            QVERIFY(*s.progress >= last && *s.progress <= 1.0);
            last = *s.progress;
        }
        QCOMPARE(last, 1.0);
        QVERIFY(rig.store.bannerVisible());
        QTRY_COMPARE(UpdateFixture::readLog(rig.restartLog()), QStringList{"0.3.0"});
        QCOMPARE(QFileInfo(f.path("flow-install/current")).symLinkTarget(),
                 f.path("flow-install/versions/0.3.0"));
    }

    // A download of unannounced size: no percentage, the bar is indeterminate.
    void unknownSizeHasNoProgress() {
        FlowRig rig(f, "flow-unknown-size", UpdateRelay::Mode::UnknownLength);
        ServiceFixture service;
        QVERIFY(rig.serve(service, "0.3.0", good));
        rig.check();
        rig.seen.clear();
        rig.install();
        QVERIFY(rig.seen.size() >= 2);
        QCOMPARE(rig.seen.first().progress, 0.0);
        QCOMPARE(rig.seen.at(1).progress, std::nullopt);
        QCOMPARE(rig.store.state().progress, std::nullopt);
        QTRY_COMPARE(UpdateFixture::readLog(rig.restartLog()), QStringList{"0.3.0"});
    }

    // A failing installation offers the update again, with its error; nothing restarts.
    void failedInstallReturnsToOffer() {
        FlowRig rig(f, "flow-bad-signature");
        ServiceFixture service;
        QVERIFY(rig.serve(service, "0.3.0", otherKey));
        rig.check();
        QCOMPARE(rig.store.state().status, UpdateStatus::Available);
        rig.install();
        const UpdateState after = rig.store.state();
        QCOMPARE(after.status, UpdateStatus::Available);
        QCOMPARE(after.error, "The update was signed with another key");
        QCOMPARE(after.progress, std::nullopt);
        QVERIFY(rig.store.bannerVisible());
        QTest::qWait(200);
        QCOMPARE(UpdateFixture::readLog(rig.restartLog()), QStringList());
        QCOMPARE(f.startCurrent("flow-bad-signature"), UpdateFixture::kRunning);
    }

    // With an update offered, a failing check changes nothing; without one, it is an error
    // that the project menu marks.
    void failedChecks() {
        FlowRig rig(f, "flow-failed-check");
        {
            ServiceFixture service;
            QVERIFY(rig.serve(service, "0.3.0", good));
            rig.check();
            QCOMPARE(rig.store.state().status, UpdateStatus::Available);
        }
        rig.seen.clear();
        rig.check();
        QCOMPARE(rig.seen.size(), 0);
        QCOMPARE(rig.store.state().status, UpdateStatus::Available);
        QCOMPARE(rig.checks.mark(), UpdateMark::Unmarked);

        FlowRig fresh(f, "flow-failed-fresh");
        fresh.relay.setUpstream(QUrl("http://127.0.0.1:1"));
        fresh.check();
        QCOMPARE(fresh.store.state().status, UpdateStatus::Error);
        QVERIFY2(fresh.store.state().error->startsWith("The update feed"),
                 qPrintable(*fresh.store.state().error));
        QCOMPARE(fresh.checks.mark(), UpdateMark::Error);
    }

    // "Later" hides the banner for 3 hours of the same version; it is back at the first check
    // after them, and a newer version shows it at once.
    void laterHoldsThreeHours() {
        FlowRig rig(f, "flow-later");
        auto service = std::make_unique<ServiceFixture>();
        QVERIFY(rig.serve(*service, "0.3.0", good));
        rig.check();
        QVERIFY(rig.store.bannerVisible());
        rig.store.dismiss();
        QCOMPARE(rig.store.state().dismissedAt, rig.now);
        QVERIFY(!rig.store.bannerVisible());
        QCOMPARE(rig.store.state().status, UpdateStatus::Available);

        rig.now += kThreeHours - 1;
        rig.check();
        QVERIFY(!rig.store.bannerVisible());
        rig.now += 1;
        rig.check();
        QVERIFY(rig.store.bannerVisible());

        rig.store.dismiss();
        service.reset();
        service = std::make_unique<ServiceFixture>();
        QVERIFY(rig.serve(*service, "0.3.1", newer));
        rig.check();
        QCOMPARE(rig.store.state().version, "0.3.1");
        QCOMPARE(rig.store.state().dismissedAt, std::nullopt);
        QVERIFY(rig.store.bannerVisible());
    }
};

QTEST_GUILESS_MAIN(UpdateFlowTest)
#include "tst_update_flow.moc"
