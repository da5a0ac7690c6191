#pragma once

// The album, artist and playlist pages drawn as the main layout draws them, over the running
// service and the shell's own history, for the view test and the screenshot gallery.
#include "GalleryLoop.h"
#include "PagesStack.h"
#include "PlaybackRigs.h"
#include "ServiceFixture.h"
#include "ShellTestSupport.h"
#include "app/QmlSingletons.h"
#include "pages/CataloguePages.h"
#include "shell/ShellServices.h"
#include "ui/CoverImageProvider.h"

#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <memory>

namespace zefo {

class PagesScene {
public:
    // The service started and the listener signed in.
    bool ready() const { return !signedInToken.isEmpty(); }

    // Builds the pages on the shell's history and loads the scene; null without a window.
    QQuickWindow* load() {
        shellSetup.qmlEngineAvailable(&engine);
        ShellServices& shell = *shellSetup.shell();
        pages = std::make_unique<CataloguePages>(shell.history(), stack.access, stack.ytmusic,
                                                 stack.library, stack.catalogueService,
                                                 stack.catalogue, stack.likes, trackLists.player());
        registerPageSingletons(*pages);
        shell.screens().registerPage(
            RouteScreen::Album, QUrl(QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/AlbumPage.qml")));
        shell.screens().registerPage(
            RouteScreen::Artist, QUrl(QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/ArtistPage.qml")));
        shell.screens().registerPage(
            RouteScreen::Playlist,
            QUrl(QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/PlaylistPage.qml")));
        shell.screens().registerPage(
            RouteScreen::Library,
            QUrl(QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/LibraryPage.qml")));
        engine.addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network));
        engine.load(QUrl::fromLocalFile(QStringLiteral(PAGES_SCENE)));
        return gallery::rootWindow(engine);
    }

    // Routes to `address` and lets the page swap and settle.
    void open(const QString& address) {
        shellSetup.shell()->history().route(address);
        gallery::settle(500);
    }
    void setSignedIn(bool signedIn) {
        token = signedIn ? signedInToken : QString();
        pages->tokenChanged();
    }
    bool loadCatalogue() { return stack.loadCatalogue(); }
    QString location() { return shellSetup.shell()->history().location().address(); }

    ServiceFixture service;
    bool started = service.start();
    QString signedInToken = started ? service.signInAs("listener") : QString();
    QString token = signedInToken;
    QNetworkAccessManager network;
    ApiClient api{ApiAddresses(service.origin()), &network};
    PagesStack stack{api, [this] { return token; }};
    TrackListRig trackLists{stack.player.store, nullptr};
    ShellTestSetup shellSetup;
    QQmlApplicationEngine engine;
    std::unique_ptr<CataloguePages> pages;
};

} // namespace zefo
