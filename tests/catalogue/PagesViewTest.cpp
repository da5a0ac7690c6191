// The album, artist and playlist views and the library over the real service, drawn as the
// main layout draws them: each state shows its own part, and every row, tile, link and button is
// reached with Tab, named for assistive technology and activated from the keyboard.
#include "PagesScene.h"
#include "ViewProbes.h"

#include <QSequentialIterable>
#include <QTest>
#include <algorithm>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

using namespace viewprobes;

class PagesViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PagesScene> scene;
    QQuickWindow* window = nullptr;

    QQuickItem* named(const QString& name) {
        return gallery::findNamed(window->contentItem(), name);
    }
    bool shows(const QString& name) {
        QQuickItem* item = named(name);
        return item && item->isVisible() && item->height() > 0;
    }

private Q_SLOTS:
    void initTestCase() {
        // As on machines without a graphics processor, where rows are drawn into pictures.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        scene = std::make_unique<PagesScene>();
        QVERIFY2(scene->ready(), qPrintable(scene->service.lastError()));
        window = scene->load();
        QVERIFY(window);
        QVERIFY(scene->loadCatalogue());
    }
    void cleanupTestCase() {
        window = nullptr;
        scene.reset();
    }
    void init() { scene->setSignedIn(true); }

    void eachStateShowsItsOwnPart_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message"); // the text of pageMessage, when shown
        QTest::addRow("album") << "/album?title=Night+Signals" << true << "albumTracks"
                               << "";
        QTest::addRow("album placeholders") << "/album" << true << "pageSkeleton"
                                            << "";
        QTest::addRow("album signed out") << "/album?title=Night+Signals" << false << "pageMessage"
                                          << "Sign in to open YouTube Music";
        QTest::addRow("artist") << "/artist?name=Orbit+Lane" << true << "artistTracks"
                                << "";
        QTest::addRow("artist not found") << "/artist?name=Nobody+Here" << true << "pageMessage"
                                          << "Couldn't load from YouTube Music";
        QTest::addRow("playlist") << "/playlist?id=pl04" << true << "playlistTracks"
                                  << "";
        QTest::addRow("empty playlist") << "/playlist?id=pl06" << true << "playlistEmpty"
                                        << "";
        QTest::addRow("playlist placeholders") << "/playlist" << true << "pageSkeleton"
                                               << "";
    }
    void eachStateShowsItsOwnPart() {
        QFETCH(QString, address);
        QFETCH(bool, signedIn);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        scene->setSignedIn(signedIn);
        scene->open("/overview"); // a page opened afresh, not a new query on an open one
        scene->open(address);
        QVERIFY(QTest::qWaitFor([&] { return shows(shown); }, 10000));
        for (const QString& other : {"albumTracks", "artistTracks", "playlistTracks",
                                     "playlistEmpty", "pageSkeleton", "pageMessage"}) {
            if (other != shown)
                QVERIFY2(!shows(other), qPrintable(other));
        }
        if (!message.isEmpty())
            QCOMPARE(named("pageMessage")->property("title").toString(), message);
    }

    void tabReachesEveryRowTileAndLinkByName() {
        scene->open("/artist?name=Lantern+Hall");
        QVERIFY(QTest::qWaitFor([&] { return shows("artistTracks"); }, 10000));
        const QList<QQuickItem*> chain = tabChain(window);
        for (QQuickItem* item : chain)
            QVERIFY2(!accessibleName(item).isEmpty(), qPrintable(typeName(item)));
        ArtistPageObject& artist = scene->pages->artist();
        int playable = 0;
        for (int row = 0; row < artist.tracks()->count(); ++row)
            playable += artist.tracks()->isPlayable(row) ? 1 : 0;
        QVERIFY(playable > 0);
        QCOMPARE(ofType(chain, "TrackRow").size(), playable);
        QCOMPARE(ofType(chain, "AlbumTile").size(),
                 artist.albums().size() + artist.singles().size());
        // A row's performer and album links are made once it is engaged, and come next.
        QQuickItem* row = ofType(chain, "TrackRow").first();
        row->forceActiveFocus(Qt::TabFocusReason);
        gallery::settle(100);
        QQuickItem* next = row->nextItemInFocusChain(true);
        QVERIFY(next);
        QCOMPARE(typeName(next), QStringLiteral("LinkButton"));
        QVERIFY(!accessibleName(next).isEmpty());
        const QList<QQuickItem*> buttons = ofType(chain, "Button");
        QVERIFY(std::any_of(buttons.begin(), buttons.end(),
                            [](QQuickItem* b) { return accessibleName(b) == "Play All"; }));
    }

    void keysActivateTilesLinksAndPlayAll() {
        scene->open("/artist?name=Lantern+Hall");
        QVERIFY(QTest::qWaitFor([&] { return shows("artistTracks"); }, 10000));
        QQuickItem* tile = ofType(tabChain(window), "AlbumTile").value(0);
        QVERIFY(tile);
        const QString link = scene->pages->artist().albums().first().link;
        tile->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(scene->location(), link);

        QVERIFY(QTest::qWaitFor([&] { return shows("albumTracks"); }, 10000));
        gallery::settle(300);
        const QList<QQuickItem*> chain = tabChain(window);
        QQuickItem* performer = nullptr;
        for (QQuickItem* item : ofType(chain, "LinkButton")) {
            if (accessibleName(item) == "Lantern Hall") {
                performer = item;
                break;
            }
        }
        QVERIFY(performer);
        QQuickItem* play = nullptr;
        for (QQuickItem* item : ofType(chain, "Button")) {
            if (accessibleName(item) == "Play All")
                play = item;
        }
        QVERIFY(play);
        play->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(scene->stack.player.store.state().track.has_value());
        const QList<Track> rows = scene->pages->album().tracks()->tracks();
        const auto firstPlayable = std::find_if(
            rows.begin(), rows.end(), [](const Track& t) { return t.streamUrl.has_value(); });
        QCOMPARE(scene->stack.player.store.state().track->id, firstPlayable->id);

        performer->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(scene->location().startsWith("/artist?id=UC"));
    }

    // The library as a keyboard user meets it: every stop of the tab chain named, the four
    // tabs chosen with Enter, the carousels' cards and buttons reached, and typing into the
    // filter narrowing the liked rows.
    void libraryByKeyboard() {
        scene->open("/overview");
        scene->open("/library");
        LibraryObject& library = scene->pages->library();
        QVERIFY(QTest::qWaitFor([&] { return library.likedView() == LikedView::Rows; }, 10000));
        gallery::settle(300);
        // The playlists' carousel fills in when its load has answered, which a slow machine
        // may not have done within the settling time.
        QTRY_COMPARE_WITH_TIMEOUT(ofType(tabChain(window), "CarouselCard").size(),
                                  scene->pages->overview().playlists().size(), 10000);
        const QList<QQuickItem*> chain = tabChain(window);
        for (QQuickItem* item : chain)
            QVERIFY2(!accessibleName(item).isEmpty(), qPrintable(typeName(item)));

        QQuickItem* albumsTab = nullptr;
        for (QQuickItem* item : chain) {
            if (accessibleName(item) == "Albums" && typeName(item) != "CarouselCard")
                albumsTab = item;
        }
        QVERIFY(albumsTab);
        albumsTab->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(library.tab(), LibraryTab::Albums);
        QVERIFY(QTest::qWaitFor([&] { return shows("albumGrid"); }, 10000));
        QVERIFY(!shows("likedRows"));
        QVERIFY(named("library-tab-indicator"));

        library.setTab(LibraryTab::Liked);
        QVERIFY(QTest::qWaitFor([&] { return shows("likedRows"); }, 10000));
        const int all = library.liked()->count();
        QQuickItem* filter = named("likedFilter");
        QVERIFY(filter);
        QMetaObject::invokeMethod(filter, "focusInput");
        for (const char letter : QByteArray("orbit"))
            QTest::keyClick(window, letter);
        QCOMPARE(library.filter(), "orbit");
        QVERIFY(library.liked()->count() > 0);
        QVERIFY(library.liked()->count() < all);
    }

    // What the page has scrolled out of view costs nothing: the overview feed is not drawn, and
    // a track list keeps no row pictures beyond the rows in view, also after a visit.
    void offViewPartsLetGo() {
        scene->open("/overview");
        scene->open("/library");
        LibraryObject& library = scene->pages->library();
        QVERIFY(QTest::qWaitFor([&] { return library.likedView() == LikedView::Rows; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return shows("catalogueRows"); }, 10000));
        QQuickItem* page = named("scroller");
        QVERIFY(page);
        const auto scrollTo = [&](double y) {
            page->setProperty("contentY", y);
            gallery::settle(200);
        };
        const auto bottom = [&] {
            return page->property("contentHeight").toDouble() - page->height();
        };
        QVERIFY2(bottom() > 3 * page->height(), "the page must scroll for this test");
        const auto layeredRows = [&](const QString& list) {
            QQuickItem* view = named(list);
            const auto content = view->property("contentItem").value<QQuickItem*>();
            int layered = 0;
            for (QQuickItem* row : content->childItems()) {
                const auto layer = row->property("layer").value<QObject*>();
                layered += layer && layer->property("enabled").toBool();
            }
            return layered;
        };
        QVERIFY(named("catalogueRows")->property("layeredRows").toBool());
        QVERIFY(shows("playlistCarousel"));

        scrollTo(bottom());
        QVERIFY(!named("playlistCarousel")->isVisible());
        const int atBottom = layeredRows("catalogueRows");
        QVERIFY(atBottom > 5);
        // At most a view of rows and one beyond on each side.
        QVERIFY2(atBottom <= page->height() / 56 + 3, qPrintable(QString::number(atBottom)));

        // Scrolled back in steps, as a listener does: the list leaves the view and lays out
        // no more, and its rows waiting for reuse let go of their pictures.
        for (double y = bottom(); y > 0; y -= page->height() / 2)
            scrollTo(y);
        scrollTo(0);
        QVERIFY(shows("playlistCarousel"));
        QVERIFY2(layeredRows("catalogueRows") <= 1,
                 qPrintable(QString::number(layeredRows("catalogueRows"))));
    }

    // A carousel draws only the cards in its window and one on each side; walking it with Tab
    // still stops at every card and at each of its buttons and links, in order, as the track
    // follows the focus.
    void carouselsDrawOnlyTheCardsNearTheirWindow_data() {
        QTest::addColumn<QString>("carousel");
        QTest::addColumn<QString>("cardType");
        QTest::newRow("playlists") << "playlistCarousel"
                                   << "CarouselCard";
        QTest::newRow("releases") << "releaseCarousel"
                                  << "ReleaseCard";
    }
    void carouselsDrawOnlyTheCardsNearTheirWindow() {
        QFETCH(QString, carousel);
        QFETCH(QString, cardType);
        scene->open("/overview");
        scene->open("/library");
        QQuickItem* track = nullptr;
        QList<QQuickItem*> cards;
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem* view = named(carousel);
                track = view ? gallery::findNamed(view, "carouselTrack") : nullptr;
                cards.clear();
                const auto content =
                    track ? track->property("contentItem").value<QQuickItem*>() : nullptr;
                const QQuickItem* row = content ? content->childItems().value(0) : nullptr;
                for (QQuickItem* item : row ? row->childItems() : QList<QQuickItem*>()) {
                    if (typeName(item) == cardType)
                        cards << item;
                }
                return cards.size() > 6;
            },
            10000));
        gallery::settle(200);
        std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        const auto drawnCount = [&] {
            return std::count_if(cards.begin(), cards.end(),
                                 [](QQuickItem* card) { return card->property("drawn").toBool(); });
        };
        const int drawnAtStart = drawnCount();
        QVERIFY2(drawnAtStart >= 2 && drawnAtStart < cards.size(),
                 qPrintable(QStringLiteral("%1 of %2").arg(drawnAtStart).arg(cards.size())));

        // Each card's stops: the card (or its cover), its play button, its artists' links.
        const auto cardOf = [&](QQuickItem* item) -> int {
            for (; item; item = item->parentItem()) {
                if (const int index = cards.indexOf(item); index >= 0)
                    return index;
            }
            return -1;
        };
        QList<int> expected;
        for (int index = 0; index < cards.size(); ++index) {
            const QVariant artists = cards[index]->property("artists");
            const int links = artists.isValid() ? artists.value<QSequentialIterable>().size() : 0;
            const int stops = 1 + cards[index]->property("playable").toBool() + links;
            expected << QList<int>(stops, index);
        }
        // The cards the stops belong to, from the focused stop on, until focus leaves the
        // carousel; the last stop is kept for the walk back.
        QQuickItem* lastStop = nullptr;
        const auto walk = [&](Qt::Key key) {
            QList<int> stops;
            for (int index = cardOf(window->activeFocusItem());
                 index >= 0 && stops.size() <= expected.size();
                 index = cardOf(window->activeFocusItem())) {
                stops << index;
                lastStop = window->activeFocusItem();
                QTest::keyClick(window, key);
                QTest::qWait(40); // the track's glide takes its first step
            }
            return stops;
        };
        QQuickItem* first = cards.first();
        if (cardType == "ReleaseCard")
            first = gallery::findNamed(first, "releaseCover");
        first->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(walk(Qt::Key_Tab), expected);
        // The last card's neighbourhood is drawn now, and the first card no longer is.
        QVERIFY(cards.last()->property("drawn").toBool());
        QVERIFY(!cards.first()->property("drawn").toBool());

        // And back with Shift+Tab from the last stop: each card's links before its cover.
        lastStop->forceActiveFocus(Qt::BacktabFocusReason);
        QList<int> back = walk(Qt::Key_Backtab);
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, expected);
    }
};

QTEST_MAIN(PagesViewTest)
#include "PagesViewTest.moc"
