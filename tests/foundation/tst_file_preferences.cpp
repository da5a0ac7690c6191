/*
 * Checks FilePreferences against real ini files in temporary directories, reading them back
 * through separate QSettings objects or as raw bytes. A value that was set must be readable from
 * the object at once, while the file may lag behind until a later write, flush() or destruction
 * brings it up to date. One test times a burst of changes, one ends the object with and without a
 * flush, and one opens damaged files and looks for the copy kept beside them.
 */
#include "prefs/Preferences.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace zefo;

namespace {

const QString kVolume = QStringLiteral("zefo.volume");
const QString kLocale = QStringLiteral("zefo.locale");
const QString kSession = QStringLiteral("zefo.player.session");

// What another reader of the file sees now.
std::optional<QString> inFile(const QString& path, const QString& key) {
    // An invalid QVariant means the key is absent, so a removed key gives nullopt and not an empty
    // string.
    const QVariant value = QSettings(path, QSettings::IniFormat).value(key);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestFilePreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A volume drag sets the volume at every pointer move, with a long stored queue beside
    // it. Measured against what one plain rewrite of that file costs here and now.
    void aBurstOfChangesDoesNotWaitOnTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        // Each queue entry is 22 characters, so the value is about 440,000 characters long and
        // rewriting it has a cost worth measuring.
        const QString session =
            QStringLiteral("{\"queue\":[%1]}")
                .arg(QStringLiteral("\"ytmusic:abcdefghijk\",").repeated(20000));
        QList<qint64> rewrites;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            QSettings settings(dir.filePath(QStringLiteral("reference.ini")), QSettings::IniFormat);
            settings.setValue(kSession, session + QString::number(i));
            settings.sync();
            rewrites.append(timer.nsecsElapsed());
        }
        std::sort(rewrites.begin(), rewrites.end());
        // The median, index 5 / 2 = 2 of the sorted times, keeps one unusually slow write from
        // shifting the yardstick.
        const qint64 oneRewrite = rewrites.at(rewrites.size() / 2);

        FilePreferences prefs(path);
        prefs.set(kSession, session);
        QElapsedTimer timer;
        timer.start();
        const int moves = 60;
        for (int i = 1; i <= moves; ++i)
            prefs.set(kVolume, QString::number(i / double(moves)));
        const qint64 burst = timer.nsecsElapsed();

        // Writing the file at every move would cost about 60 rewrites, so a limit of 3 tells the
        // two apart on slow and fast disks alike.
        QVERIFY2(burst < 3 * oneRewrite,
                 qPrintable(QStringLiteral("%1 changes took %2 µs, one rewrite %3 µs")
                                .arg(moves)
                                .arg(burst / 1000)
                                .arg(oneRewrite / 1000)));
        QCOMPARE(prefs.get(kVolume), QStringLiteral("1"));
        // Written without being asked, the last value of the burst.
        QTRY_COMPARE_WITH_TIMEOUT(inFile(path, kVolume), QStringLiteral("1"), 10000);
        // Compared without a retry: the session, set before the burst, must be on disk no later
        // than the last volume.
        QCOMPARE(inFile(path, kSession), session);
    }

    void nothingIsLostAtTheEnd_data() {
        QTest::addColumn<bool>("flushFirst");
        QTest::addRow("flushed at quit") << true;
        QTest::addRow("destroyed at once") << false;
    }
    void nothingIsLostAtTheEnd() {
        QFETCH(bool, flushFirst);
        QTemporaryDir dir;
        // The zefo directory does not exist yet, so the preferences have to create it before they
        // can write.
        const QString path = dir.filePath(QStringLiteral("zefo/preferences.ini"));
        auto prefs = std::make_unique<FilePreferences>(path);
        prefs->set(kLocale, QStringLiteral("ru"));
        prefs->set(kVolume, QStringLiteral("0.3"));
        prefs->remove(kLocale);
        prefs->set(kVolume, QStringLiteral("0.4"));
        if (flushFirst) {
            QVERIFY(prefs->flush());
            QCOMPARE(inFile(path, kVolume), QStringLiteral("0.4"));
        }
        // Without the flush, destruction is the last chance to write, and it must be complete when
        // reset() returns because the file is read straight after.
        prefs.reset();
        QCOMPARE(inFile(path, kVolume), QStringLiteral("0.4"));
        QCOMPARE(inFile(path, kLocale), std::nullopt);
        QCOMPARE(FilePreferences(path).get(kVolume), QStringLiteral("0.4"));
    }

    // Damage that QSettings reports as an error of the whole file.
    void aDamagedFileCostsOnlyItsDamagedLines_data() {
        QTest::addColumn<QByteArray>("damaged");
        // The length is given because the text holds NUL bytes: a plain C string would end at the
        // first one, after 29 of the 49 bytes.
        QTest::addRow("broken section in the middle")
            << QByteArray("[General]\nzefo.locale=ja\n[Gen\x00\x00\nzefo.volume=0.25\n", 49);
        QTest::addRow("cut off in a section header")
            << QByteArray("[General]\nzefo.locale=ja\nzefo.volume=0.25\n[Gen");
    }
    void aDamagedFileCostsOnlyItsDamagedLines() {
        QFETCH(QByteArray, damaged);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        const QString aside = path + QStringLiteral(".damaged");
        writeFile(path, damaged);
        {
            FilePreferences prefs(path);
            QCOMPARE(prefs.get(kLocale), QStringLiteral("ja"));
            QCOMPARE(prefs.get(kVolume), QStringLiteral("0.25"));
            prefs.set(kVolume, QStringLiteral("0.5"));
            QVERIFY(prefs.flush());
        }
        // The copy must hold the original bytes, damage included, although the flush has since
        // written the new volume to the main file.
        QCOMPARE(contentsOf(aside), damaged);
        FilePreferences reopened(path);
        QCOMPARE(reopened.get(kLocale), QStringLiteral("ja"));
        QCOMPARE(reopened.get(kVolume), QStringLiteral("0.5"));
        QCOMPARE(contentsOf(aside), damaged); // a sound file leaves it alone
    }
};

QTEST_GUILESS_MAIN(TestFilePreferences)
#include "tst_file_preferences.moc"
