/*
 * Exercises the observable Store and the file-backed preferences through their public calls. Each
 * store test builds its own Store<Counter>, subscribes callbacks that count or record, and then
 * changes the state with setState or update. Nothing here runs an event loop, so callbacks must
 * have run by the time those calls return. The preference tests keep their ini file in a temporary
 * folder, apart from the user's settings.
 */
#include "prefs/Preferences.h"
#include "store/Store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {
struct Counter {
    int value = 0;
    QString label;
    // Both fields take part, so two counters are the same state only when value and label match.
    bool operator==(const Counter&) const = default;
};
} // namespace

class TestStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notifiesOnlyOnChangeWithNowAndPrevious() {
        Store<Counter> store;
        QList<std::pair<int, int>> seen;
        auto unsubscribe = store.subscribe([&](const Counter& now, const Counter& prev) {
            seen.append({now.value, prev.value});
        });
        store.update([](Counter& c) { c.value = 1; });
        store.update([](Counter& c) { c.value = 1; }); // same state: silent
        store.setState({2, QString()});
        // Three changes are asked for and two are heard: 0 to 1, then 1 to 2. The repeated 1
        // leaves no entry.
        QCOMPARE(seen, (QList<std::pair<int, int>>{{1, 0}, {2, 1}}));
        unsubscribe.reset();
        unsubscribe.reset(); // twice is harmless
        store.setState({3, QString()});
        QCOMPARE(seen.size(), 2);
    }

    void aDroppedSubscriptionStopsListeningAndAMovedOneKeepsIt() {
        Store<Counter> store;
        int heard = 0;
        Subscription kept;
        {
            Subscription local = store.subscribe([&](const Counter&, const Counter&) { ++heard; });
            kept = std::move(local);
            // Destroyed at the end of this block. Adding 100 tells its callback apart from the
            // kept one: a leak would make heard 101 below.
            auto dropped = store.subscribe([&](const Counter&, const Counter&) { heard += 100; });
        }
        store.setState({1, QString()});
        QCOMPARE(heard, 1); // the moved one still listens, the dropped one is gone
        // Assigning an empty Subscription must release the one held before, which is why heard
        // stays at 1.
        kept = Subscription();
        store.setState({2, QString()});
        QCOMPARE(heard, 1);
    }

    void listenersMayUnsubscribeThemselvesAndOthersWhileNotified() {
        Store<Counter> store;
        int first = 0, second = 0;
        // Declared before the first callback, which captures it by reference. It is filled
        // afterwards and used once setState runs.
        Subscription dropSecond;
        auto a = store.subscribe([&](const Counter&, const Counter&) {
            ++first;
            dropSecond.reset();
        });
        dropSecond = store.subscribe([&](const Counter&, const Counter&) { ++second; });
        store.setState({1, QString()});
        QCOMPARE(first, 1);
        QCOMPARE(second, 0); // removed before its turn came
    }

    void unsubscribeOutlivesTheStore() {
        Subscription subscription;
        {
            Store<Counter> store;
            subscription = store.subscribe([](const Counter&, const Counter&) {});
        }
        subscription.reset();
    }

    void preferencesRoundTripAndSurviveABrokenFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zefo/preferences.ini"));
        {
            FilePreferences prefs(path);
            QCOMPARE(prefs.get(QStringLiteral("zefo.locale")), std::nullopt);
            QVERIFY(prefs.set(QStringLiteral("zefo.locale"), QStringLiteral("ja")));
            QVERIFY(
                prefs.set(QStringLiteral("zefo.player.session"), QStringLiteral("{\"a\":[1,2]}")));
            FilePreferences reopened(path);
            QCOMPARE(reopened.get(QStringLiteral("zefo.locale")), QStringLiteral("ja"));
            QCOMPARE(reopened.get(QStringLiteral("zefo.player.session")),
                     QStringLiteral("{\"a\":[1,2]}"));
            QVERIFY(reopened.remove(QStringLiteral("zefo.locale")));
            // The removal went through the other object, so prefs has to notice a change it did
            // not make.
            QCOMPARE(prefs.get(QStringLiteral("zefo.locale")), std::nullopt);
        }

        // Garbage in the file reads as missing values, never as a crash.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is explicit because the data begins with a NUL byte; 17 covers the 16
        // characters and the literal's terminator.
        file.write("\x00\xff[[[=\n==garbage", 17);
        file.close();
        QCOMPARE(FilePreferences(path).get(QStringLiteral("zefo.locale")), std::nullopt);
    }

    void failedWritesAreReported() {
        QTemporaryDir dir;
        // A plain file stands where the path below needs a folder, so writing fails whatever the
        // user's permissions.
        QFile blocker(dir.filePath(QStringLiteral("not-a-dir")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FilePreferences prefs(dir.filePath(QStringLiteral("not-a-dir/preferences.ini")));
        prefs.set(QStringLiteral("zefo.volume"), QStringLiteral("0.5"));
        QVERIFY(!prefs.flush());
        // The value stays in force for this run.
        QCOMPARE(prefs.get(QStringLiteral("zefo.volume")), QStringLiteral("0.5"));
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
