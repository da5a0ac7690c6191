#pragma once

#include "AccessibleDriver.h"
#include "PrivateKeyring.h"
#include "ScreenDriver.h"
#include "ZefoProcess.h"

#include <QString>

// The real program on the test desktop as the end-to-end tests run it: against `origin`, in
// English, its browser a program of the test's, and its accessibility tree published on the
// session's accessibility bus.
class DesktopApp {
public:
    DesktopApp(const AccessibleDriver& a11y, const QString& origin, const QString& browser);

    ZefoProcess& process() { return process_; }
    // Starts it and waits until it has joined the accessibility registry.
    bool start(int timeoutMs);
    AtspiNode root() const { return root_; }

    AtspiNode find(const AtspiMatch& match) const { return a11y_.find(root_, match); }
    AtspiNode waitFor(const AtspiMatch& match, int timeoutMs) const {
        return a11y_.waitFor(root_, match, timeoutMs);
    }
    // Waits for the control and invokes its action, as assistive technology does.
    bool press(const AtspiMatch& match, int timeoutMs) const;

    // For failure messages: what is on the screen as the tree tells it, and the output.
    QString report();

private:
    const AccessibleDriver& a11y_;
    ZefoProcess process_{QStringLiteral("xcb")};
    AtspiNode root_;
};

// The English text of a catalog key ("auth.sign_in"), as the program shows it.
QString uiText(const QString& key);
// A button, or a line of text, as the program labels it in English.
AtspiMatch uiButton(const QString& key);
AtspiMatch uiLabel(const QString& key);

// The sign-in token the program has kept in the keyring; empty when there is none.
QString storedToken();

// What each end-to-end test sets up once: the screen, a session bus of its own with an
// unlocked keyring, and that bus's accessibility bus (connect `a11y` after start()).
struct TestDesktop {
    ScreenDriver screen;
    PrivateKeyring keyring;
    AccessibleDriver a11y;

    // Empty when the screen and the keyring are there, else which is missing.
    QString start();
    // Saves the screen as <build>/session-screens/<name>.png once animations have settled.
    bool shoot(const QString& name) const;
};
