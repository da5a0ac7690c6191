// The single-instance guard over a real local socket: handing it to a restarted process.
#include "host/SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using zefo::host::SingleInstance;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A restart whose new process does not start keeps the running program the one instance:
    // a later launch is handed to it instead of opening a second window.
    void aRestartThatDoesNotStartKeepsTheGuard_data() {
        QTest::addColumn<bool>("successorStarts");
        QTest::addRow("successor started") << true;
        QTest::addRow("successor failed to start") << false;
    }
    void aRestartThatDoesNotStartKeepsTheGuard() {
        QFETCH(bool, successorStarts);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance"));
        SingleInstance running(name);
        QCOMPARE(running.start({}, dir.path()), SingleInstance::Role::Primary);
        running.acceptSecondLaunches();
        QSignalSpy launches(&running, &SingleInstance::secondLaunch);

        QCOMPARE(running.handOverTo([&] { return successorStarts; }), successorStarts);

        SingleInstance later(name);
        const QStringList arguments{QStringLiteral("zefo://auth?code=1")};
        QCOMPARE(later.start(arguments, dir.path()),
                 successorStarts ? SingleInstance::Role::Primary : SingleInstance::Role::Secondary);
        if (successorStarts)
            return;
        QTRY_COMPARE(launches.size(), 1);
        QCOMPARE(launches.first().first().toStringList(), arguments);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
