// The composition root builds the whole client: every C++-owned QML singleton reaches QML,
// the pages register on the shell, and the window's keys reach the player's shortcuts.
#include "app/ClientApp.h"
#include "QuietHost.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Each line refers to one module's plugin class, so that a statically linked plugin is kept in the
// test program and its import resolves at run time.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

namespace {} // namespace

// Every test, and every data row, runs against a ClientApp of its own from init(), so history and
// player state don't carry over from one to the next; the host is shared by them all.
class ClientAppTest : public QObject {
    Q_OBJECT
private slots:
    // One row per singleton, named after it, so that a failure tells which one did not arrive. A
    // singleton added to the client needs its name here under the module that QML imports it from.
    void everyOwnedSingletonReachesQml_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("name");
        const QStringList foundation{
            "I18n",          "WindowControls", "CloseBehaviour", "Session",     "AppLogin",
            "Platform",      "Navigation",     "ShellScreens",   "WindowTitle", "ShellAccount",
            "ExternalLinks", "Media",          "Updates",        "UpdateFlow"};
        for (const QString& name : foundation)
            QTest::addRow("%s", qPrintable(name)) << "Zefo.Foundation" << name;
        for (const QString& name : {"TrackActions", "AlbumPageObject", "ArtistPageObject",
                                    "PlaylistPageObject", "Search"})
            QTest::addRow("%s", qPrintable(name)) << "Zefo.Catalogue" << name;
        for (const QString& name :
             {"Lyrics", "Wave", "Player", "PlayerViews", "Queue", "Transitions"})
            QTest::addRow("%s", qPrintable(name)) << "Zefo.Playback" << name;
        QTest::addRow("Profile") << "Zefo.Account"
                                 << "Profile";
    }
    // Compiles a tiny component that binds the singleton to a property of type QObject, then reads
    // the property back. For the row "Player" the source imports Zefo.Playback and holds
    // "instance: Player". A name QML can't resolve leaves no probe and shows the component's
    // error; a singleton that exists but is null fails at the second check instead. The engine is
    // local, so it is gone before cleanup() destroys the client.
    void everyOwnedSingletonReachesQml() {
        QFETCH(QString, module);
        QFETCH(QString, name);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        client_->attachEngine(engine);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQml\nimport %1\n"
                                         "QtObject { property QtObject instance: %2 }")
                              .arg(module, name)
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        auto* instance = probe->property("instance").value<QObject*>();
        QVERIFY2(instance, qPrintable(name + " reached QML as null"));
        // The client keeps it: the engine must not take it over and delete it.
        QCOMPARE(QJSEngine::objectOwnership(instance), QJSEngine::CppOwnership);
    }

    // The last argument of handleKey tells whether a text field has the focus, and the result
    // whether the key was used. M is tried without a track, with one, and with one while typing;
    // only the second may toggle the mute.
    void keysReachThePlayerOnlyWithATrack() {
        PlayerStore& player = client_->music().player();
        QVERIFY(!client_->handleKey(Qt::Key_M, Qt::NoModifier, false)); // nothing is current
        Track track;
        track.id = QStringLiteral("t1");
        track.title = QStringLiteral("One");
        track.streamUrl = QStringLiteral("http://127.0.0.1:9/t1");
        player.playQueue({track}, 0, {.autoplay = false});
        // Compared with the value read beforehand, so the test holds whichever way the player
        // starts out.
        const bool muted = player.state().isMuted;
        QVERIFY(client_->handleKey(Qt::Key_M, Qt::NoModifier, false));
        QCOMPARE(player.state().isMuted, !muted);
        QVERIFY(!client_->handleKey(Qt::Key_M, Qt::NoModifier, true)); // a text field has it
        QVERIFY(!client_->handleKey(Qt::Key_A, Qt::NoModifier, false));
        player.resetForSignOut();
    }

    // Alt+Left and Alt+Right, and the Back and Forward keys the mouse's buttons send, move
    // through the history, also from a text field; Ctrl+Left stays the player's.
    void keysMoveThroughTheHistory() {
        // The history opens at /overview, so the stack is /overview, /library, /search. Two steps
        // back end on /overview, and two forward return to /search.
        NavigationHistory& history = client_->shell().history();
        history.route(QStringLiteral("/library"));
        history.route(QStringLiteral("/search"));
        QVERIFY(client_->handleKey(Qt::Key_Left, Qt::AltModifier, true));
        QCOMPARE(history.location().path, QStringLiteral("/library"));
        QVERIFY(client_->handleKey(Qt::Key_Back, Qt::NoModifier, false));
        QCOMPARE(history.location().path, QStringLiteral("/overview"));
        QVERIFY(client_->handleKey(Qt::Key_Forward, Qt::NoModifier, false));
        QVERIFY(client_->handleKey(Qt::Key_Right, Qt::AltModifier, false));
        QCOMPARE(history.location().path, QStringLiteral("/search"));
        // Without a track Ctrl+Left goes unused, and the location must stay put: it may not fall
        // through to the history.
        QVERIFY(!client_->handleKey(Qt::Key_Left, Qt::ControlModifier, false)); // no track
        QCOMPARE(history.location().path, QStringLiteral("/search"));
    }

    void init() { client_ = std::make_unique<ClientApp>(host_); }
    void cleanup() { client_.reset(); }

private:
    // Declared before the client, so it is destroyed after it.
    QuietHost host_;
    std::unique_ptr<ClientApp> client_;
};

QTEST_MAIN(ClientAppTest)
#include "ClientAppTest.moc"
