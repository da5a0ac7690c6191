// The search screen drawn as the main layout draws it, over the real service: the field has
// the focus and its placeholder as its name, every chip, row and link is reached with Tab and
// named, a result opened from the keyboard keeps the query among the recent ones first, and
// Escape steps back unless an open menu takes it.
#include "PagesScene.h"
#include "ViewProbes.h"
#include "qmlsupport/QmlSingleton.h"
#include "search/RecentSearches.h"
#include "search/SearchObject.h"

#include <QScopeGuard>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

using namespace viewprobes;

class SearchViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PagesScene> scene;
    std::unique_ptr<SearchObject> search;
    QQuickWindow* window = nullptr;

    NavigationHistory& history() { return scene->shellSetup.shell()->history(); }
    void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    bool settled() {
        return QTest::qWaitFor([&] { return !search->searching(); }, 10000);
    }

private Q_SLOTS:
    void initTestCase() {
        scene = std::make_unique<PagesScene>();
        QVERIFY2(scene->ready(), qPrintable(scene->service.lastError()));
        search = std::make_unique<SearchObject>(scene->stack.access, scene->stack.catalogueService,
                                                scene->stack.ytmusic, scene->stack.preferences,
                                                nullptr, &scene->trackLists.player());
        search->accountChanged({true, true}, {});
        search->setStepBack([this] {
            if (!history().back())
                history().route(QStringLiteral("/overview"));
        });
        QmlSingleton<SearchObject>::set(search.get());
        window = scene->load();
        QVERIFY(window);
        scene->shellSetup.shell()->screens().registerPage(
            RouteScreen::Search, QUrl(QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/SearchPage.qml")));
    }
    void cleanupTestCase() {
        window = nullptr;
        scene.reset();
        QmlSingleton<SearchObject>::set(nullptr);
        search.reset();
    }
    void init() {
        scene->open("/overview");
        scene->open("/search");
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void fieldHasTheFocusAndItsPlaceholderAsName() {
        QQuickItem* focused = window->activeFocusItem();
        QVERIFY(focused);
        QCOMPARE(accessibleName(focused), "Tracks, albums, artists, users, playlists");
        type("orbit");
        QCOMPARE(search->query(), "orbit");
    }

    void tabReachesEveryChipRowAndLinkByName() {
        type("orbit");
        QVERIFY(settled());
        gallery::settle(300);
        const QList<QQuickItem*> chain = tabChain(window);
        for (QQuickItem* item : chain)
            QVERIFY2(!accessibleName(item).isEmpty(), qPrintable(typeName(item)));
        int playable = 0;
        for (int row = 0; row < search->tracks()->count(); ++row)
            playable += search->tracks()->isPlayable(row) ? 1 : 0;
        QCOMPARE(ofType(chain, "TrackRow").size(), playable);
        // The six filter chips, the linked artist and album rows.
        QCOMPARE(ofType(chain, "Pressable").size(), 6);
        int linked = 0;
        for (const auto* entries : {search->artists(), search->albums()})
            for (const ListEntry& entry : entries->entries())
                linked += entry.link.isEmpty() ? 0 : 1;
        QCOMPARE(ofType(chain, "ListRow").size(), linked);
    }

    // In a window too short for the results only the rows in view are built; Tab still reaches
    // every row, each scrolled into view as it takes the focus, and comes back to the field.
    void tabInAShortWindowReachesEveryRowInView() {
        const QSize tall = window->size();
        window->resize(tall.width(), 220); // the field and the chips fill most of it
        const auto restore = qScopeGuard([&] { window->resize(tall); });
        QQuickItem* field = window->activeFocusItem();
        type("orbit");
        QVERIFY(settled());
        gallery::settle(300);
        int playable = 0;
        for (int row = 0; row < search->tracks()->count(); ++row)
            playable += search->tracks()->isPlayable(row) ? 1 : 0;
        int linked = 0;
        for (const auto* entries : {search->artists(), search->albums()})
            for (const ListEntry& entry : entries->entries())
                linked += entry.link.isEmpty() ? 0 : 1;
        const QList<QQuickItem*> built = tabChain(window);
        QVERIFY2(ofType(built, "TrackRow").size() + ofType(built, "ListRow").size() <
                     playable + linked,
                 "every row was built although most are out of view");

        QQuickItem* scroller = gallery::findNamed(window->contentItem(), "scroller");
        QVERIFY(scroller);
        int tracks = 0;
        int entries = 0;
        for (int step = 0; step < 100; ++step) {
            QTest::keyClick(window, Qt::Key_Tab);
            gallery::settle(40); // a frame or two, as between a listener's key presses
            QQuickItem* focused = window->activeFocusItem();
            QVERIFY(focused);
            if (focused == field)
                break;
            const QString type = typeName(focused);
            tracks += type == QLatin1String("TrackRow") ? 1 : 0;
            entries += type == QLatin1String("ListRow") ? 1 : 0;
            const QRectF shown = focused->mapRectToItem(scroller, focused->boundingRect());
            QVERIFY2(shown.top() >= 0 && shown.bottom() <= scroller->height(),
                     qPrintable(type + " focused out of view"));
        }
        QCOMPARE(tracks, playable);
        QCOMPARE(entries, linked);
    }

    // Enter on an artist row keeps the query first among the recent ones and opens the artist.
    void keyboardOpenedResultKeepsTheQuery() {
        recentsearches::write(scene->stack.preferences, {});
        type("orbit");
        QVERIFY(settled());
        gallery::settle(300);
        QQuickItem* artist = ofType(tabChain(window), "ListRow").value(0);
        QVERIFY(artist);
        artist->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(recentsearches::read(scene->stack.preferences), QStringList{"orbit"});
        QVERIFY(scene->location().startsWith("/artist?id="));
    }

    // Escape steps back; with a track menu open it only closes the menu.
    void escapeStepsBackAfterAnOpenMenu() {
        type("orbit");
        QVERIFY(settled());
        gallery::settle(300);
        QQuickItem* row = ofType(tabChain(window), "TrackRow").value(0);
        QVERIFY(row);
        row->forceActiveFocus(Qt::TabFocusReason);
        gallery::settle(100);
        QQuickItem* menu = gallery::findNamed(row, "trackMenu"); // made once the row is engaged
        QVERIFY(menu);
        QMetaObject::invokeMethod(menu, "toggle");
        QVERIFY(menu->property("open").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!menu->property("open").toBool());
        gallery::settle(50);
        QCOMPARE(scene->location(), QStringLiteral("/search"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(scene->location(), QStringLiteral("/overview"));
    }
};

QTEST_MAIN(SearchViewTest)
#include "SearchViewTest.moc"
