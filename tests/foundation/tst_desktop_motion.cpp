// The desktop's wish for less motion: the toolkits' files, and the desktop portal's settings
// over a real session bus (a portal of the test's own, registered under the real name).
#include "desktop/DesktopMotion.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zefo::DesktopMotion;

namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The Settings part of the desktop portal: answers Read from its table, refuses unknown keys
// as the real portal does, and can announce a change.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QMap<QString, QVariant> values; // "namespace key" → value

    void announce(const QString& nameSpace, const QString& key, const QVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal(
            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        QDBusConnection::sessionBus().send(signal);
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        const QString name = nameSpace + ' ' + key;
        if (!values.contains(name)) {
            sendErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found");
            return {};
        }
        // Version 1 of Read wraps the value in one more variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(name))));
    }
};

} // namespace

class TestDesktopMotion : public QObject {
    Q_OBJECT

    FakePortal portal;
    bool registered = false;

private Q_SLOTS:
    void initTestCase() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus");
        QVERIFY(bus.registerObject("/org/freedesktop/portal/desktop", &portal,
                                   QDBusConnection::ExportAllSlots));
        registered = bus.registerService("org.freedesktop.portal.Desktop");
        QVERIFY2(registered, "a portal already runs on this bus: the test needs a private one");
    }

    void toolkitFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected"); // -1 nothing said, 0 full motion, 1 reduced
        QTest::addRow("GTK 3 off") << "gtk-3.0/settings.ini"
                                   << QByteArray("[Settings]\ngtk-enable-animations=false\n") << 1;
        QTest::addRow("GTK 3 on as a number")
            << "gtk-3.0/settings.ini" << QByteArray("[Settings]\ngtk-enable-animations=1\n") << 0;
        QTest::addRow("GTK 4 off")
            << "gtk-4.0/settings.ini" << QByteArray("[Settings]\ngtk-enable-animations=0\n") << 1;
        QTest::addRow("GTK without the key")
            << "gtk-3.0/settings.ini" << QByteArray("[Settings]\ngtk-theme-name=Adwaita\n") << -1;
        QTest::addRow("GTK nonsense")
            << "gtk-3.0/settings.ini" << QByteArray("[Settings]\ngtk-enable-animations=maybe\n")
            << -1;
        QTest::addRow("KDE instant")
            << "kdeglobals" << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << 1;
        QTest::addRow("KDE slower")
            << "kdeglobals" << QByteArray("[KDE]\nAnimationDurationFactor=2\n") << 0;
        QTest::addRow("nothing") << "" << QByteArray() << -1;
    }
    void toolkitFiles() {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        QTemporaryDir config;
        if (!file.isEmpty())
            writeFile(config.filePath(file), text);
        const auto reduced = DesktopMotion::fromToolkitFiles(config.path());
        QCOMPARE(reduced ? int(*reduced) : -1, expected);
    }

    // The portal's appearance key first, GNOME's switch where it has none, and changes while
    // the program runs.
    void portalSettings() {
        QTemporaryDir config; // no toolkit files
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QList<bool> applied;
        const auto waitFor = [&](qsizetype count) {
            return QTest::qWaitFor([&] { return applied.size() >= count; }, 3000);
        };

        portal.values = {{"org.gnome.desktop.interface enable-animations", false}};
        {
            DesktopMotion gnome([&](bool reduced) { applied << reduced; });
            gnome.start();
            QVERIFY(waitFor(1));
            QCOMPARE(applied, QList<bool>{true});
        }

        applied.clear();
        portal.values = {{"org.freedesktop.appearance reduced-motion", 0u},
                         {"org.gnome.desktop.interface enable-animations", false}};
        DesktopMotion appearance([&](bool reduced) { applied << reduced; });
        appearance.start();
        QVERIFY(waitFor(1));
        QTest::qWait(100); // GNOME's switch is not asked once the portal's key answered
        QCOMPARE(applied, QList<bool>{false});

        portal.announce("org.freedesktop.appearance", "reduced-motion", 1u);
        QVERIFY(waitFor(2));
        portal.announce("org.freedesktop.appearance", "color-scheme", 1u); // not about motion
        QTest::qWait(100);
        QCOMPARE(applied, (QList<bool>{false, true}));
    }
};

QTEST_MAIN(TestDesktopMotion)
#include "tst_desktop_motion.moc"
