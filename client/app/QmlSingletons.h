#pragma once

namespace zefo {

class AdminConsole;
class CataloguePages;
class ClientApp;
class MusicStores;
class ShellServices;

// The one place that hands QML the client's C++-owned singletons (each type's static
// create() then returns the instance without giving up ownership). Call before the first
// view loads.
void registerQmlSingletons(ClientApp& client);

// The shell's and the music's singletons alone, for views shown without the whole client
// (previews and view tests).
void registerShellSingletons(ShellServices& shell);
void registerMusicSingletons(MusicStores& music);
void registerPageSingletons(CataloguePages& pages);
void registerAdminSingletons(AdminConsole& admin);

} // namespace zefo
