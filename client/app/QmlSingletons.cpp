/*
 * Gives QML its singletons by storing the address of each live object under its type. ClientApp
 * calls the last function once from its constructor, and that one hands the shell, music, page and
 * admin groups to the helpers above it. The objects are members of the client or of its parts, so
 * they must live for as long as QML uses them.
 */
#include "QmlSingletons.h"

#include "ClientApp.h"
#include "qmlsupport/QmlSingleton.h"

namespace zefo {

// UpdateChecks is the shell's side of updating; the update flow has its own singleton,
// UpdateObject.
void registerShellSingletons(ShellServices& shell) {
    QmlSingleton<Platform>::set(&shell.platform());
    QmlSingleton<Navigation>::set(&shell.navigation());
    QmlSingleton<ShellScreens>::set(&shell.screens());
    QmlSingleton<WindowTitleKeeper>::set(&shell.windowTitle());
    QmlSingleton<ShellAccount>::set(&shell.account());
    QmlSingleton<ExternalLinks>::set(&shell.links());
    QmlSingleton<MediaUrls>::set(&shell.media());
    QmlSingleton<UpdateChecks>::set(&shell.updates());
}

// QML gets the view objects here, while the stores and services behind them stay out of its reach.
void registerMusicSingletons(MusicStores& music) {
    QmlSingleton<TrackActions>::set(&music.trackActions());
    QmlSingleton<LyricsObject>::set(&music.lyricsView());
    QmlSingleton<WaveObject>::set(&music.waveView());
    QmlSingleton<PlayerObject>::set(&music.playerView());
    QmlSingleton<PlayerViewsObject>::set(&music.playerViews());
    QmlSingleton<TransitionsObject>::set(&music.transitionsView());
    QmlSingleton<QueueObject>::set(&music.queueView());
    QmlSingleton<SearchObject>::set(&music.searchView());
}

void registerPageSingletons(CataloguePages& pages) {
    QmlSingleton<AlbumPageObject>::set(&pages.album());
    QmlSingleton<ArtistPageObject>::set(&pages.artist());
    QmlSingleton<PlaylistPageObject>::set(&pages.playlist());
    QmlSingleton<OverviewObject>::set(&pages.overview());
    QmlSingleton<LibraryObject>::set(&pages.library());
}

// The AdminConsole itself is not registered, only the two objects it holds for QML.
void registerAdminSingletons(AdminConsole& admin) {
    QmlSingleton<AdminConsoleObject>::set(&admin.console());
    QmlSingleton<AdminFormat>::set(&admin.format());
}

// Being a friend of ClientApp lets this function reach view members that have no public accessor.
// A new QML face needs a line here or in a helper.
void registerQmlSingletons(ClientApp& client) {
    QmlSingleton<LocaleObject>::set(&client.localeView_);
    QmlSingleton<WindowControls>::set(&client.windowControls_);
    QmlSingleton<CloseBehaviourObject>::set(&client.closeBehaviourView_);
    QmlSingleton<DiscordStatusObject>::set(&client.discordStatusView_);
    QmlSingleton<SessionObject>::set(&client.sessionView_);
    QmlSingleton<UpdateObject>::set(&client.updateView_);
    QmlSingleton<AppLoginHandoff>::set(&client.appLogin_);
    registerShellSingletons(client.shell_);
    registerMusicSingletons(client.music_);
    registerPageSingletons(client.pages_);
    QmlSingleton<ProfileObject>::set(&client.profileView_);
    registerAdminSingletons(client.admin_);
}

} // namespace zefo
