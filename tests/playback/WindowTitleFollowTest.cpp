// The window title follows what the player plays: the track while it plays, the page title
// again once it pauses, stops or the queue empties.
#include "app/ClientFollows.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "locale/CatalogReader.h"
#include "locale/LocaleStore.h"
#include "shell/NavigationHistory.h"
#include "shell/WindowTitleKeeper.h"

#include <QTest>

using namespace zefo;

class WindowTitleFollowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleFollowsTrackAndPlayingState() {
        PlayerRig player;
        LocaleStore locale(player.preferences, readCatalogs(bundledCatalogPaths()), "en-US");
        NavigationHistory history;
        history.route("/nothing");
        WindowTitleKeeper title(history, locale);
        auto stop = followPlayerInTitle(player.store, title);
        QCOMPARE(title.title(), QString("ZEFO"));

        player.store.playQueue({track("t1").title("Night <b>Drive</b>").artist("Band, Other")}, 0);
        player.reports().playRequested();
        QCOMPARE(title.title(), QString("ZEFO — Night <b>Drive</b> · Band, Other"));

        player.reports().paused();
        QCOMPARE(title.title(), QString("ZEFO"));
        player.reports().playRequested();
        stop.reset();
        player.reports().paused();
        QCOMPARE(title.title(), QString("ZEFO — Night <b>Drive</b> · Band, Other")); // let go
    }
};

QTEST_GUILESS_MAIN(WindowTitleFollowTest)
#include "WindowTitleFollowTest.moc"
