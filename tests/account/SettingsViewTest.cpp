// The settings screen in the whole client, signed in to the running service: the tab and the
// colour scheme on each opening, the account row, the language switching every text at once
// and surviving a restart, and each control reaching its store and back.
#include "GalleryLoop.h"
#include "ServiceFixture.h"
#include "WholeClientWindow.h"

#include <QTest>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

class SettingsViewTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    std::unique_ptr<WholeClientWindow> scene;

    QQuickItem* named(const QString& name) {
        return gallery::findNamed(scene->window->contentItem(), name);
    }
    // Clicks the middle of the named item, as the user would.
    bool click(const QString& name) {
        QQuickItem* item = named(name);
        if (!item || !item->isVisible())
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(scene->window, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }
    // Opens settings afresh (through another screen) and waits until the new page is the only
    // one: the old page lingers while it leaves.
    QQuickItem* openSettings() {
        scene->client.shell().history().route(QStringLiteral("/library"));
        gallery::waitFor([&] {
            QQuickItem* library = named("libraryPage");
            return library && library->isVisible() && !named("settingsPage");
        });
        scene->client.shell().history().route(QStringLiteral("/settings"));
        QQuickItem* page = nullptr;
        gallery::waitFor([&] {
            return (page = named("settingsPage")) && page->isVisible() && !named("libraryPage");
        });
        return page;
    }
    // Picks `value` in the named select as the select reports a pick.
    void choose(const QString& select, const QString& value) {
        QQuickItem* item = named(select);
        QVERIFY2(item, qPrintable(select));
        QVERIFY(QMetaObject::invokeMethod(item, "chosen", Q_ARG(QString, value)));
    }
    void startClient() {
        scene = std::make_unique<WholeClientWindow>(QSize(1200, 800));
        scene->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(scene->window));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(
                     {"--telegram-bot-token", "123456:settings-test", "--simulate-telegram-bot"}),
                 qPrintable(service.lastError()));
        qputenv("ZEFO_SERVICE_ORIGIN", service.origin().toUtf8());
        startClient();
        scene->signIn(service.demoPassword());
    }
    void cleanupTestCase() { scene.reset(); }

    // Settings open on the account tab every time; the colour scheme shows a pick while the
    // screen is open and nothing more.
    void opensOnTheAccountTabEveryTime() {
        QQuickItem* page = openSettings();
        QVERIFY(page);
        QCOMPARE(page->property("tab").toString(), QStringLiteral("account"));
        QVERIFY(click("tab-appearance"));
        QTRY_COMPARE(page->property("tab").toString(), QStringLiteral("appearance"));
        choose("colourSchemeSelect", "light");
        QCOMPARE(named("colourSchemeSelect")->property("value").toString(),
                 QStringLiteral("light"));

        page = openSettings();
        QCOMPARE(page->property("tab").toString(), QStringLiteral("account"));
        QCOMPARE(page->property("colourScheme").toString(), QStringLiteral("dark"));
        QVERIFY(click("tab-appearance"));
        QTRY_VERIFY(named("colourSchemeSelect"));
        QCOMPARE(named("colourSchemeSelect")->property("value").toString(), QStringLiteral("dark"));
    }

    // The choices reach their stores, and the stores' values come back to the controls.
    void controlsFollowTheirStores_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("picked");
        QTest::addRow("player style") << "appearance"
                                      << "playerStyleSelect"
                                      << "value" << QVariant("card_left");
        QTest::addRow("transitions") << "playback"
                                     << "transitionsSelect"
                                     << "value" << QVariant("4");
        // A switch is flipped from whatever it shows.
        QTest::addRow("discord status") << "playback"
                                        << "discordSwitch"
                                        << "checked" << QVariant();
        QTest::addRow("quit on close") << "advanced"
                                       << "closeCompletelySwitch"
                                       << "checked" << QVariant();
    }
    void controlsFollowTheirStores() {
        QFETCH(QString, tab);
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(QVariant, picked);
        openSettings();
        QVERIFY(click("tab-" + tab));
        QTRY_VERIFY(named(control) && named(control)->isVisible());
        QQuickItem* item = named(control);
        if (property == "value") {
            choose(control, picked.toString());
        } else {
            picked = QVariant(!item->property("checked").toBool());
            QVERIFY(click(control));
        }
        QTRY_COMPARE(item->property(qPrintable(property)), picked);
        // Opened again, the screen shows the stored choice.
        openSettings();
        QVERIFY(click("tab-" + tab));
        QTRY_VERIFY(named(control));
        QCOMPARE(named(control)->property(qPrintable(property)), picked);
    }

    // Picking Japanese re-labels the tabs and the window title at once; the choice is there
    // after a restart.
    void languageSwitchesEverythingAndStays() {
        QQuickItem* page = openSettings();
        QVERIFY(click("tab-appearance"));
        QTRY_VERIFY(named("languageSelect"));
        choose("languageSelect", "ja");
        LocaleStore& locale = scene->client.locale();
        QCOMPARE(locale.current(), QStringLiteral("ja"));
        const QStringList labels = named("settingsTabs")->property("labels").toStringList();
        QCOMPARE(labels.value(0), locale.t("pages.settings.tabs.account"));
        QVERIFY(labels.value(0) != QStringLiteral("Account"));
        QTRY_VERIFY(scene->window->title().contains(locale.t("pages.settings.title")));
        QCOMPARE(page->property("tab").toString(), QStringLiteral("appearance"));

        scene->client.shutdown();
        scene.reset();
        startClient();
        QCOMPARE(scene->client.locale().current(), QStringLiteral("ja"));
        scene->client.locale().setLocale(QStringLiteral("en"));
        scene->signIn(service.demoPassword());
    }

    // A Telegram account without an e-mail reads "Telegram" under its name; signing out from
    // here returns the window to the sign-in screen.
    void telegramAccountAndSignOut() {
        scene->client.session().logout();
        QTRY_VERIFY(!scene->signedIn());
        scene->client.session().startTelegramLogin();
        QTRY_VERIFY(scene->client.session().state().telegramBotUrl);
        const QString code = QUrlQuery(QUrl(*scene->client.session().state().telegramBotUrl))
                                 .queryItemValue("start");
        QUrlQuery form;
        form.addQueryItem("code", code);
        form.addQueryItem("telegram_id", "7300001");
        form.addQueryItem("name", "Tg Listener");
        service.request("POST", "/telegram/bot/confirm", form.toString(QUrl::FullyEncoded).toUtf8(),
                        {}, {{"Content-Type", "application/x-www-form-urlencoded"}});
        QTRY_VERIFY_WITH_TIMEOUT(scene->signedIn(), 15000);

        openSettings();
        QQuickItem* row = named("accountRow");
        QVERIFY(row);
        QTRY_COMPARE(row->property("name").toString(), QStringLiteral("Tg Listener"));
        QCOMPARE(row->property("description").toString(), QStringLiteral("Telegram"));

        QVERIFY(click("logoutButton"));
        QTRY_VERIFY(!scene->signedIn());
        QTRY_VERIFY(!named("settingsPage"));
        scene->signIn(service.demoPassword());
    }
};

QTEST_MAIN(SettingsViewTest)
#include "SettingsViewTest.moc"
