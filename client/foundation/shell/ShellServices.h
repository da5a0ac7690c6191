#pragma once

#include "ExternalLinks.h"
#include "Navigation.h"
#include "NavigationHistory.h"
#include "PlatformFlags.h"
#include "ShellAccount.h"
#include "ShellScreens.h"
#include "ShortcutBlocker.h"
#include "UpdateChecks.h"
#include "WindowTitleKeeper.h"
#include "desktop/DesktopMotion.h"
#include "ui/MediaUrls.h"

#include <QObject>

namespace zefo {

class HostCommands;
class LocaleStore;
struct BuildSettings;

// The application shell's parts, created together (QML sees each as a singleton): platform flags,
// the history and location, the screen choice, the window title, the account summary of the top
// bar, the outside links, update-check scheduling and the blocked shortcuts. The sign-in,
// player and update sides plug into screens(), windowTitle(), account() and updates().
class ShellServices : public QObject {
    Q_OBJECT
public:
    ShellServices(HostCommands* host, LocaleStore& locale, const BuildSettings& settings,
                  QObject* parent = nullptr);
    ~ShellServices() override;

    Platform& platform() { return platform_; }
    NavigationHistory& history() { return history_; }
    Navigation& navigation() { return navigation_; }
    ShellScreens& screens() { return screens_; }
    WindowTitleKeeper& windowTitle() { return title_; }
    ShellAccount& account() { return account_; }
    UpdateChecks& updates() { return updates_; }
    ExternalLinks& links() { return links_; }
    MediaUrls& media() { return media_; }

    // Root behaviour that needs the event loop: the first update check and its schedule.
    void start();

private:
    Platform platform_;
    NavigationHistory history_;
    Navigation navigation_;
    ShellScreens screens_;
    WindowTitleKeeper title_;
    ShellAccount account_;
    ExternalLinks links_;
    MediaUrls media_;
    UpdateChecks updates_;
    ShortcutBlocker blocker_;
    DesktopMotion motion_; // the desktop's wish for less motion, into platform_
};

} // namespace zefo
