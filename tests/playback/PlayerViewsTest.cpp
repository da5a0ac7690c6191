// The player views' rules: the stored style, the choice of bar and its compact form, the
// popover of a bar, the lyrics button, wheel volume, the more menu's entries, and the QML
// faces over a real player store.
#include "PlaybackRigs.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "lyrics/LyricsStore.h"
#include "nowplaying/PlayerPopover.h"
#include "nowplaying/PlayerViewRules.h"
#include "prefs/Preferences.h"
#include "services/ServiceAccess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;
using namespace zefo::playerviews;

namespace {

// A popover kind in the tables' words: "", "queue", "more"; any other word is a kind the
// popover does not know.
QString word(PopoverKind::Value kind) {
    // Turns the enum's key into lower case, so Queue becomes "queue"; Nothing becomes the empty
    // word, which keeps the state texts of the popover table short.
    return kind == PopoverKind::Nothing
               ? QString()
               : QString(QMetaEnum::fromType<PopoverKind::Value>().valueToKey(kind)).toLower();
}
PopoverKind::Value kindOf(const QString& word) {
    if (word.isEmpty())
        return PopoverKind::Nothing;
    bool known = false;
    // Keys are matched by exact case, so the first letter is raised: "more" becomes "More". A word
    // without a key, such as "lyrics", leaves known false and gets the number 7, which stands for
    // an unknown kind.
    const int value = QMetaEnum::fromType<PopoverKind::Value>().keyToValue(
        (word.left(1).toUpper() + word.mid(1)).toLatin1(), &known);
    return known ? PopoverKind::Value(value) : PopoverKind::Value(7);
}

// A player with its views as the music stores wire them, without a network.
struct Views : PlayerRig {
    // The order of these members matters: each is built from the ones above it, and destruction
    // runs the other way, so nothing outlives what it was given.
    QNetworkAccessManager network;
    ApiClient api{ApiAddresses(QStringLiteral("http://127.0.0.1:9")), &network};
    ServiceAccess access{api, [] { return QString(); }};
    LyricsStore lyrics{access};
    PlayerViewsRig parts{preferences, store, lyrics, nullptr, &access};
};

} // namespace

// The rules are tested in three layers: plain functions and small objects on their own, the style
// store over a real preferences file, and the QML faces through Views, where a change in one store
// must show in the others.
class PlayerViewsTest : public QObject {
    Q_OBJECT
private slots:
    void storedStyle_data();
    void storedStyle();
    void setStyleWritesKnownStylesOnly();
    void unwritablePreferencesKeepTheChosenStyle();
    void barChoice_data();
    void barChoice();
    void compactBar();
    void popover_data();
    void popover();
    void lyricsButton_data();
    void lyricsButton();
    void fullScreenClosesWithoutTrack();
    void wheelVolume_data();
    void wheelVolume();
    void wheelOverPlayer();
    void moreMenu_data();
    void moreMenu();
    void copyTitle();
    void positionWaitsWhileNoViewIsShown();
};

void PlayerViewsTest::storedStyle_data() {
    QTest::addColumn<QString>("stored"); // "<none>" leaves the key out
    QTest::addColumn<PlayerStyle::Value>("style");
    QTest::addRow("missing") << "<none>" << PlayerStyle::Classic;
    QTest::addRow("classic") << "classic" << PlayerStyle::Classic;
    QTest::addRow("pill") << "pill" << PlayerStyle::Pill;
    // A word from older preferences that must still be read; the store itself writes "pill" for
    // this style.
    QTest::addRow("older pill_only") << "pill_only" << PlayerStyle::Pill;
    QTest::addRow("card") << "card" << PlayerStyle::Card;
    QTest::addRow("card_left") << "card_left" << PlayerStyle::CardLeft;
    // A word that names no style falls back to Classic instead of failing, and so do a different
    // case and an empty value.
    QTest::addRow("unknown") << "floating" << PlayerStyle::Classic;
    QTest::addRow("case differs") << "Pill" << PlayerStyle::Classic;
    QTest::addRow("empty") << "" << PlayerStyle::Classic;
}

void PlayerViewsTest::storedStyle() {
    QFETCH(QString, stored);
    QFETCH(PlayerStyle::Value, style);
    QTemporaryDir dir;
    FilePreferences preferences(dir.filePath("prefs.ini"));
    if (stored != "<none>")
        QVERIFY(preferences.set(PlayerStyleStore::kPreferenceKey, stored));
    PlayerStyleStore store(preferences);
    QCOMPARE(store.state().style, style);
}

void PlayerViewsTest::setStyleWritesKnownStylesOnly() {
    QTemporaryDir dir;
    FilePreferences preferences(dir.filePath("prefs.ini"));
    PlayerStyleStore store(preferences);
    store.setStyle(PlayerStyle::CardLeft);
    QCOMPARE(store.state().style, PlayerStyle::CardLeft);
    // The preference holds the style's word and not its number, so renumbering the enum would not
    // change what a stored file means.
    QCOMPARE(preferences.get(PlayerStyleStore::kPreferenceKey), "card_left");
    store.setStyle(PlayerStyle::Pill);
    QCOMPARE(preferences.get(PlayerStyleStore::kPreferenceKey), "pill");
    // An unnamed number must change neither the state nor the file, so both still say Pill below.
    store.setStyle(PlayerStyle::Value(9)); // a number QML might pass that names no style
    QCOMPARE(store.state().style, PlayerStyle::Pill);
    QCOMPARE(preferences.get(PlayerStyleStore::kPreferenceKey), "pill");
    // A second store over the same preferences shows that the choice is read back, not just
    // remembered by the first.
    QCOMPARE(PlayerStyleStore(preferences).state().style, PlayerStyle::Pill);
}

void PlayerViewsTest::unwritablePreferencesKeepTheChosenStyle() {
    // A folder where the file should be: nothing can be read or written.
    QTemporaryDir dir;
    // The path of the folder itself is given as the file, which makes both reading and writing
    // fail.
    FilePreferences preferences(dir.path());
    PlayerStyleStore store(preferences);
    QCOMPARE(store.state().style, PlayerStyle::Classic);
    store.setStyle(PlayerStyle::Pill);
    // The choice holds for the running program even though it could not be saved.
    QCOMPARE(store.state().style, PlayerStyle::Pill);
}

void PlayerViewsTest::barChoice_data() {
    using Style = PlayerStyle::Value;
    using Bar = PlayerBarKind::Value;
    QTest::addColumn<Style>("style");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("hasTrack");
    QTest::addColumn<Bar>("bar");
    QTest::addRow("classic wide") << PlayerStyle::Classic << 1400.0 << true
                                  << PlayerBarKind::Classic;
    QTest::addRow("pill at 800") << PlayerStyle::Pill << 800.0 << true << PlayerBarKind::Dock;
    QTest::addRow("pill at 799") << PlayerStyle::Pill << 799.0 << true << PlayerBarKind::Classic;
    // The limit lies above 799 and no higher than 799.5, so a fractional width just short of 800
    // already gets the dock. A plain comparison with 800 would fail this row.
    QTest::addRow("card at 799.5") << PlayerStyle::Card << 799.5 << true << PlayerBarKind::Dock;
    QTest::addRow("card_left wide")
        << PlayerStyle::CardLeft << 1200.0 << true << PlayerBarKind::Dock;
    QTest::addRow("card narrow") << PlayerStyle::Card << 500.0 << true << PlayerBarKind::Classic;
    // Without a track the bar is hidden whatever the style or width.
    QTest::addRow("no track, classic")
        << PlayerStyle::Classic << 1200.0 << false << PlayerBarKind::Hidden;
    QTest::addRow("no track, pill")
        << PlayerStyle::Pill << 1200.0 << false << PlayerBarKind::Hidden;
}

void PlayerViewsTest::barChoice() {
    QFETCH(PlayerStyle::Value, style);
    QFETCH(double, width);
    QFETCH(bool, hasTrack);
    QFETCH(PlayerBarKind::Value, bar);
    QCOMPARE(chooseBar(style, width, hasTrack), bar);
}

// 620 itself is still compact. The second limit, 800, belongs to chooseBar and plays no part here,
// so 799 is a full classic bar.
void PlayerViewsTest::compactBar() {
    QVERIFY(isCompactBar(620));
    QVERIFY(isCompactBar(360));
    QVERIFY(!isCompactBar(621));
    QVERIFY(!isCompactBar(799));
}

// Steps: "press:<kind>", "toggle:<kind>", "inplace:<kind>", "closed", "outside", "track".
// After each step the popover is "<open>/<content>/<pending>".
void PlayerViewsTest::popover_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("states");
    QTest::addRow("opens at once") << QStringList{"press:more"} << QStringList{"more/more/"};
    // Closing takes two steps: the press clears the open kind, while the content stays, so the
    // popover need not go blank as it closes; "closed" then reports that it has gone.
    QTest::addRow("its own button closes it") << QStringList{"press:queue", "press:queue", "closed"}
                                              << QStringList{"queue/queue/", "/queue/", "/queue/"};
    // One popover serves both kinds, so the queue cannot replace the menu at once. It is kept as
    // pending while the menu closes, and "closed" opens it.
    QTest::addRow("queue waits for the menu to close")
        << QStringList{"press:more", "press:queue", "closed"}
        << QStringList{"more/more/", "/more/queue", "queue/queue/"};
    // The second press has already started the closing, so the third only sets what comes next; it
    // does not reopen the popover midway.
    QTest::addRow("a press while closing waits too")
        << QStringList{"press:queue", "press:queue", "press:more", "closed"}
        << QStringList{"queue/queue/", "/queue/", "/queue/more", "more/more/"};
    QTest::addRow("outside press closes and drops the waiting kind")
        << QStringList{"press:more", "press:queue", "outside", "closed"}
        << QStringList{"more/more/", "/more/queue", "/more/", "/more/"};
    QTest::addRow("track change closes the menu")
        << QStringList{"press:more", "track"} << QStringList{"more/more/", "/more/"};
    QTest::addRow("track change keeps the queue")
        << QStringList{"press:queue", "track"} << QStringList{"queue/queue/", "queue/queue/"};
    // The menu is about the track it was asked for, so it goes even while it is only waiting. The
    // later "closed" then finds nothing to open.
    QTest::addRow("track change drops a waiting menu")
        << QStringList{"press:queue", "press:more", "track", "closed"}
        << QStringList{"queue/queue/", "/queue/more", "/queue/", "/queue/"};
    // In place the content changes without a closing in between. After that the trigger closes the
    // popover although it now shows the queue and not its own menu.
    QTest::addRow("pill: Queue switches in place, the trigger closes it")
        << QStringList{"toggle:more", "inplace:queue", "toggle:more", "closed"}
        << QStringList{"more/more/", "queue/queue/", "/queue/", "/queue/"};
    // Nothing is open, so the call is ignored. The "queue" in the state is just the content a new
    // popover begins with.
    QTest::addRow("in place needs an open popover")
        << QStringList{"inplace:queue"} << QStringList{"/queue/"};
    // "press:lyrics" passes a number without a name and "press:" passes Nothing; neither may open
    // the popover or be left waiting.
    QTest::addRow("unknown kinds are ignored")
        << QStringList{"press:lyrics", "press:"} << QStringList{"/queue/", "/queue/"};
}

void PlayerViewsTest::popover() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, states);
    PlayerPopover popover;
    // One popover goes through all the steps, and the state is checked after each, so a row needs
    // exactly as many states as steps.
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i];
        // For steps without a colon this gives an empty word and so Nothing, which those branches
        // do not use.
        const PopoverKind::Value kind = kindOf(step.section(':', 1));
        if (step.startsWith("press:"))
            popover.press(kind);
        else if (step.startsWith("toggle:"))
            popover.toggle(kind);
        else if (step.startsWith("inplace:"))
            popover.showInPlace(kind);
        else if (step == "closed")
            popover.closed();
        else if (step == "outside")
            popover.pressOutside();
        else if (step == "track")
            popover.trackChanged();
        const QString state =
            word(popover.open()) + '/' + word(popover.content()) + '/' + word(popover.pending());
        QVERIFY2(state == states[i], qPrintable(step + " gave " + state));
    }
}

// The button counts as active only when lyrics and full screen are both open. Pressed while active
// it closes the lyrics alone; otherwise it opens whatever is missing.
void PlayerViewsTest::lyricsButton_data() {
    QTest::addColumn<bool>("lyricsOpen");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("lyricsAfter");
    QTest::addColumn<bool>("fullScreenAfter");
    QTest::addRow("both open: lyrics close, full screen stays")
        << true << true << true << false << true;
    QTest::addRow("lyrics open only: full screen opens") << true << false << false << true << true;
    QTest::addRow("full screen only: lyrics open") << false << true << false << true << true;
    QTest::addRow("neither: both open") << false << false << false << true << true;
}

void PlayerViewsTest::lyricsButton() {
    QFETCH(bool, lyricsOpen);
    QFETCH(bool, fullScreen);
    QFETCH(bool, active);
    QFETCH(bool, lyricsAfter);
    QFETCH(bool, fullScreenAfter);
    Views v;
    v.store.playQueue({track("a").title("Song").artist("Band")}, 0);
    if (lyricsOpen)
        v.lyrics.open();
    if (fullScreen)
        v.parts.views().openNowPlaying();
    PlayerViewsObject& views = v.parts.views();
    QCOMPARE(views.lyricsButtonActive(), active);
    // Set up after the row's starting state, so that only changes made by the press are counted.
    QSignalSpy activeChanged(&views, &PlayerViewsObject::lyricsButtonActiveChanged);
    views.pressLyricsButton();
    QCOMPARE(v.lyrics.state().isOpen, lyricsAfter);
    QCOMPARE(views.isNowPlayingOpen(), fullScreenAfter);
    QCOMPARE(views.lyricsButtonActive(), lyricsAfter && fullScreenAfter);
    // From "neither" the press opens two things, but the button turns active once; "both open"
    // turns it off once. Either way a single notification is expected.
    QCOMPARE(activeChanged.count(), active != views.lyricsButtonActive() ? 1 : 0);
}

void PlayerViewsTest::fullScreenClosesWithoutTrack() {
    Views v;
    v.store.playQueue({track("a").title("Song").artist("Band")}, 0);
    v.parts.views().openNowPlaying();
    v.store.playQueue({track("b").title("Other").artist("Band")}, 0);
    QVERIFY(v.parts.views().isNowPlayingOpen()); // another track keeps it open
    // Signing out takes the track away, and a full-screen view without a track has nothing to
    // show, so it must close by itself.
    v.store.resetForSignOut();
    QVERIFY(!v.store.state().track);
    QVERIFY(!v.parts.views().isNowPlayingOpen());
}

// A notch is 120 units and worth 0.02, so 360 gives 0.5 + 0.06 = 0.56. A turn smaller than a
// notch, such as 15, still counts as a whole one, and the result is held between 0 and 1.
void PlayerViewsTest::wheelVolume_data() {
    QTest::addColumn<double>("volume");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("result");
    QTest::addRow("one notch up") << 0.5 << false << 120 << 0.52;
    QTest::addRow("one notch down") << 0.5 << false << -120 << 0.48;
    QTest::addRow("three notches up") << 0.5 << false << 360 << 0.56;
    QTest::addRow("fine wheel counts one notch") << 0.5 << false << 15 << 0.52;
    // While muted the stored 0.7 is passed over and the step counts from the silence the listener
    // hears.
    QTest::addRow("muted starts from 0") << 0.7 << true << 120 << 0.02;
    QTest::addRow("muted down stays 0") << 0.7 << true << -120 << 0.0;
    QTest::addRow("top stays 1") << 0.99 << false << 240 << 1.0;
    QTest::addRow("bottom stays 0") << 0.01 << false << -240 << 0.0;
}

void PlayerViewsTest::wheelVolume() {
    QFETCH(double, volume);
    QFETCH(bool, muted);
    QFETCH(int, delta);
    QFETCH(double, result);
    // The namespace must be named, because inside the class the test method of the same name hides
    // the function.
    QVERIFY(qAbs(playerviews::wheelVolume(volume, muted, delta) - result) < 1e-9);
}

void PlayerViewsTest::wheelOverPlayer() {
    Views v;
    PlayerObject& player = v.parts.player();
    player.setVolume(0.5);
    player.toggleMute();
    // The shown volume is 0 while muted, and it is the value from which the next turn of the wheel
    // counts.
    QCOMPARE(player.shownVolume(), 0.0);
    player.wheelVolume(120); // from 0 while muted: audible again at 0.02
    QVERIFY(!player.isMuted());
    QVERIFY(qAbs(player.volume() - 0.02) < 1e-9);
    // Takes 0.02 from 0.02 and arrives at 0, which mutes again, just as setting the volume to 0
    // does.
    player.wheelVolume(-120);
    QCOMPARE(player.volume(), 0.0);
    QVERIFY(player.isMuted());
}

// The album entry appears only for a track with an album. The pill's menu also begins with the
// queue and a separator of its own.
void PlayerViewsTest::moreMenu_data() {
    QTest::addColumn<bool>("pill");
    QTest::addColumn<bool>("album");
    QTest::addColumn<QStringList>("entries");
    QTest::addRow("classic with album")
        << false << true << QStringList{"artist", "album", "lyrics", "separator", "copy"};
    QTest::addRow("card without album")
        << false << false << QStringList{"artist", "lyrics", "separator", "copy"};
    QTest::addRow("pill dock") << true << true
                               << QStringList{"queue",  "separator", "artist", "album",
                                              "lyrics", "separator", "copy"};
}

void PlayerViewsTest::moreMenu() {
    QFETCH(bool, pill);
    QFETCH(bool, album);
    QFETCH(QStringList, entries);
    QStringList words;
    // The rows use the enum's own keys in lower case, so renaming an entry means changing the rows
    // as well.
    for (const MoreMenuEntry::Value entry : moreMenuEntries(pill, album))
        words << QString(QMetaEnum::fromType<MoreMenuEntry::Value>().valueToKey(entry)).toLower();
    QCOMPARE(words, entries);
}

void PlayerViewsTest::copyTitle() {
    Views v;
    // Two performers in one text and an id with a service prefix: the checks below need the names
    // split at the comma and the id without its prefix.
    v.store.playQueue({track("ytmusic:abcdefghijk")
                           .title("Night Drive")
                           .artist("Lantern Hall, Mira Vale")
                           .album("Night Ferries")},
                      0);
    PlayerObject& player = v.parts.player();
    QCOMPARE(player.copyText(), QStringLiteral("Lantern Hall, Mira Vale \u2014 Night Drive"));
    player.copyTitle();
    QCOMPARE(QGuiApplication::clipboard()->text(), player.copyText());
    // The title leads to the album; the menu's artist entry to the first name.
    QCOMPARE(player.titleAddress(), player.albumAddress());
    // Only the beginning is compared, so the rest of the address may change without breaking this
    // test; the spaces of the title are written as plus signs.
    QVERIFY(player.albumAddress().startsWith("/album?title=Night+Ferries"));
    QCOMPARE(player.artistAddress(), "/artist?name=Lantern+Hall&track=abcdefghijk");
    QCOMPARE(player.artistLinks(),
             (QList<PerformerLink>{{"Lantern Hall", "/artist?name=Lantern+Hall&track=abcdefghijk"},
                                   {"Mira Vale", "/artist?name=Mira+Vale&track=abcdefghijk"}}));
}

// With the window hidden, the position's changes do not reach the views one by one; one
// notification brings them up to date when they can be seen again.
void PlayerViewsTest::positionWaitsWhileNoViewIsShown() {
    Views v;
    v.store.playQueue({track("ytmusic:abcdefghijk")}, 0);
    PlayerObject& player = v.parts.player();
    QSignalSpy moved(&player, &PlayerObject::positionSecondsChanged);
    // Reports the position the way the audio output does, so the change takes the full way through
    // the store to the view object.
    v.store.outputEvents().positionChanged(1.0);
    QCOMPARE(moved.size(), 1);

    player.setViewsShown(false);
    for (const double seconds : {1.1, 1.2, 1.3})
        v.store.outputEvents().positionChanged(seconds);
    QCOMPARE(moved.size(), 1);
    // Only the notifications are held back: whoever asks for the position while the window is
    // hidden gets the latest value.
    QCOMPARE(player.positionSeconds(), 1.3);
    player.setViewsShown(true);
    // The three hidden changes are made up for by one notification, not three.
    QCOMPARE(moved.size(), 2);

    // Hidden and shown again without a change: nothing to catch up on.
    player.setViewsShown(false);
    player.setViewsShown(true);
    QCOMPARE(moved.size(), 2);
    // Once shown, each change is passed on at once again, so nothing remains held back from the
    // hidden time.
    v.store.outputEvents().positionChanged(1.4);
    QCOMPARE(moved.size(), 3);
}

// Needs the GUI application, since copyTitle() reads the clipboard through QGuiApplication.
QTEST_MAIN(PlayerViewsTest)
#include "PlayerViewsTest.moc"
