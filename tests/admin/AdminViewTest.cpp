// The console's page drawn over the service (offscreen): the no-access state, every control
// reached by Tab with a name and operated by keys, the confirm button's arming, and the texts
// in another language.
#include "AdminScene.h"
#include "ViewProbes.h"

#include <QTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)

using namespace zefo;
using namespace viewprobes;

class AdminViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminScene> scene;
    QQuickWindow* window = nullptr;

    QQuickItem* named(const QString& name) { return scene->find(name); }
    bool shows(const QString& name) {
        QQuickItem* item = named(name);
        return item && item->isVisible();
    }
    QQuickItem* byName(const QString& accessible) {
        for (QQuickItem* item : tabChain(window))
            if (accessibleName(item) == accessible)
                return item;
        return nullptr;
    }
    void press(QQuickItem* item, Qt::Key key = Qt::Key_Space) {
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, key);
    }

private Q_SLOTS:
    void initTestCase() {
        scene = std::make_unique<AdminScene>();
        QVERIFY2(scene->ready(), qPrintable(scene->service.lastError()));
        window = scene->load();
        QVERIFY(window);
        window->requestActivate();
    }
    void cleanupTestCase() { scene.reset(); }
    void init() { scene->shellSetup.locale()->setLocale("en"); }

    void onlyAdminsSeeTheConsole() {
        QVERIFY(scene->signInAs("listener"));
        scene->open("/admin?section=users");
        QVERIFY(shows("adminNoAccess"));
        QCOMPARE(named("adminNoAccess")->property("title").toString(),
                 QStringLiteral("Admins only"));
        QVERIFY(!shows("adminNav"));
        QVERIFY(!shows("adminUsers"));
        QVERIFY(scene->signInAs(""));
        QVERIFY(shows("adminNoAccess"));
    }

    // Tab reaches every section's button, each with its name; Space opens the section; the
    // users section's search, role, status chips and rows follow in the Tab order, all named.
    void keyboardReachesEverySectionAndControl() {
        QVERIFY(scene->signInAs("admin"));
        scene->open("/overview");
        scene->open("/admin");
        QVERIFY(shows("adminNav"));
        QVERIFY(QTest::qWaitFor([&] { return shows("adminOverview"); }));
        QStringList names;
        for (QQuickItem* item : tabChain(window)) {
            QVERIFY2(!accessibleName(item).isEmpty(), qPrintable(typeName(item)));
            names << accessibleName(item);
        }
        for (const QString& section :
             {"Overview", "Users", "Requests", "Jobs", "Audit log", "Access"})
            QVERIFY2(names.contains(section), qPrintable(names.join(", ")));

        press(byName("Users"));
        QCOMPARE(scene->console().section(), QStringLiteral("users"));
        QCOMPARE(scene->history().location().address(), QStringLiteral("/admin?section=users"));
        QVERIFY(QTest::qWaitFor([&] { return scene->console().users()->rows()->count() > 0; }));
        gallery::settle(200);
        const QList<QQuickItem*> chain = tabChain(window);
        for (QQuickItem* item : chain)
            QVERIFY2(!accessibleName(item).isEmpty(), qPrintable(typeName(item)));
        QVERIFY(byName("Search by name or email"));
        QVERIFY(byName("Any role"));
        QVERIFY(byName("Waiting"));
        const auto rows = std::count_if(chain.begin(), chain.end(), [](QQuickItem* item) {
            return item->objectName() == QLatin1String("userRowMain");
        });
        QCOMPARE(int(rows), scene->console().users()->rows()->count());
        QVERIFY(byName("admin (you)"));

        // A row opens the user by keys; the back button returns by keys.
        press(byName("kenji"), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return shows("adminUserPage"); }));
        QVERIFY(QTest::qWaitFor([&] { return scene->console().userPage()->hasData(); }));
        press(named("userBack"));
        QCOMPARE(scene->console().userId(), QString());
        QVERIFY(QTest::qWaitFor([&] { return shows("adminUsers"); }));
    }

    // A confirm button armed by a key press reads "Sure?" and returns to its label after 3 s.
    void confirmButtonArmsAndDisarms() {
        QVERIFY(scene->signInAs("admin"));
        scene->open("/admin?section=jobs");
        QVERIFY(QTest::qWaitFor([&] { return scene->console().jobs()->hasData(); }));
        gallery::settle(200);
        QQuickItem* cancel = nullptr;
        for (QQuickItem* item : tabChain(window))
            if (item->objectName() == "cancelJobButton" && item->isVisible())
                cancel = item;
        QVERIFY(cancel);
        const QString resting = accessibleName(cancel);
        QVERIFY(resting.startsWith("Cancel: "));
        press(cancel);
        QVERIFY(cancel->property("armed").toBool());
        QVERIFY(accessibleName(cancel).startsWith("Sure?"));
        QTest::qWait(2500);
        QVERIFY(cancel->property("armed").toBool());
        QVERIFY(QTest::qWaitFor([&] { return !cancel->property("armed").toBool(); }, 1500));
        QCOMPARE(accessibleName(cancel), resting);
        QVERIFY(scene->console().jobs()->busyIds().isEmpty());
    }

    // The Access select is operated by keys and names the mode; texts follow the language.
    void accessAndLanguage() {
        QVERIFY(scene->signInAs("admin"));
        scene->open("/admin?section=access");
        QVERIFY(QTest::qWaitFor([&] { return scene->console().access()->mode() == "open"; }));
        gallery::settle(200);
        QQuickItem* select = byName("Access mode");
        QVERIFY(select && select->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(select)->role(), QAccessible::ComboBox);
        scene->shellSetup.locale()->setLocale("ru");
        gallery::settle(200);
        QVERIFY(byName("Обзор"));
        QVERIFY(byName("Журнал действий"));
        QCOMPARE(byName("Режим доступа"), select);

        // The select opens by keys and lists the other modes; a pick changes the mode.
        press(select);
        gallery::settle(300);
        QTest::keyClick(window, Qt::Key_Home);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return scene->console().access()->mode() == "approval"; }));
    }
};

QTEST_MAIN(AdminViewTest)
#include "AdminViewTest.moc"
