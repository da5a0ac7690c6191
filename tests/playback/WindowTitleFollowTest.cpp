// The window title follows what the player plays: the track while it plays, the page title
// again once it pauses, stops or the queue empties.
#include "app/WindowTitleFollow.h"
#include "RecordingOutput.h"
#include "locale/CatalogReader.h"
#include "locale/LocaleStore.h"
#include "player/PlayerStore.h"
#include "prefs/Preferences.h"
#include "shell/NavigationHistory.h"
#include "shell/WindowTitleKeeper.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

class WindowTitleFollowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleFollowsTrackAndPlayingState() {
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        LocaleStore locale(preferences, readCatalogs(bundledCatalogPaths()), "en-US");
        NavigationHistory history;
        history.route("/nothing");
        WindowTitleKeeper title(history, locale);
        RecordingOutput output;
        PlayerStore player(preferences, nullptr);
        player.setOutput(&output);
        auto stop = followPlayerInTitle(player, title);
        QCOMPARE(title.title(), QString("ZEFO"));

        Track track;
        track.id = "t1";
        track.title = "Night <b>Drive</b>";
        track.artist = "Band, Other";
        track.durationSeconds = 180;
        player.playQueue({track}, 0);
        player.outputPlays();
        QCOMPARE(title.title(), QString("ZEFO — Night <b>Drive</b> · Band, Other"));

        player.outputPaused();
        QCOMPARE(title.title(), QString("ZEFO"));
        player.outputPlays();
        stop.reset();
        player.outputPaused();
        QCOMPARE(title.title(), QString("ZEFO — Night <b>Drive</b> · Band, Other")); // let go
    }
};

QTEST_GUILESS_MAIN(WindowTitleFollowTest)
#include "WindowTitleFollowTest.moc"
