/*
 * Launches the program with a prepared environment and preference file, then finds it in the
 * accessibility tree by its process id. The node found is kept as root_, and searches and presses
 * start from it, so start() has to succeed first. The free functions supply what tests compare
 * against: catalog texts and the token in the keyring.
 */
#include "DesktopApp.h"

#include "locale/CatalogReader.h"
#include "prefs/PreferencesFile.h"
#include "session/KeychainCredentials.h"

#include <QDir>
#include <QTest>

DesktopApp::DesktopApp(const AccessibleDriver& a11y, const QString& origin, const QString& browser)
    : a11y_(a11y) {
    // A child process receives its environment when it starts, so all of this has to happen before
    // start().
    QProcessEnvironment env = process_.environment();
    env.insert("ZEFO_SERVICE_ORIGIN", origin);
    env.insert("ZEFO_SITE_ORIGIN", origin);
    env.insert("BROWSER", browser);
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    process_.process().setProcessEnvironment(env);
    // The listener's language choice, whatever the machine's: the names looked for are English.
    const QString config = env.value("XDG_CONFIG_HOME") + "/zefo";
    QDir().mkpath(config);
    zefo::writePreferencesFile(config + "/preferences.ini", {{"zefo.locale", "en"}});
}

bool DesktopApp::start(int timeoutMs) {
    process_.start();
    // On a time-out root_ stays null, which report() shows as "(not registered)".
    root_ = a11y_.waitForApplication(process_.process().processId(), timeoutMs);
    return !root_.isNull();
}

bool DesktopApp::press(const AtspiMatch& match, int timeoutMs) const {
    const AtspiNode node = waitFor(match, timeoutMs);
    return !node.isNull() && a11y_.press(node);
}

QString DesktopApp::report() {
    return QStringLiteral("on the screen:\n") +
           (root_.isNull() ? QStringLiteral("(not registered)\n") : a11y_.describe(root_)) +
           QStringLiteral("output:\n") + process_.output();
}

QString uiText(const QString& key) {
    // The catalogs are read once, on first use, and kept for the rest of the run.
    static const zefo::MessageTables tables = zefo::readCatalogs(zefo::bundledCatalogPaths());
    return tables.text(QStringLiteral("en"), key).value_or(QStringLiteral("<missing %1>").arg(key));
}

AtspiMatch uiButton(const QString& key) {
    return {QStringLiteral("push button"), uiText(key)};
}

AtspiMatch uiLabel(const QString& key) {
    return {QStringLiteral("label"), uiText(key)};
}

QString storedToken() {
    zefo::KeychainCredentials credentials;
    // waitFor() runs an event loop until the coroutine finishes. A failed read gives the same
    // empty string as an absent token.
    const zefo::CredentialRead read = QCoro::waitFor(credentials.read(zefo::kTokenCredential));
    return read.status == zefo::CredentialRead::Status::Found ? read.value : QString();
}

QString TestDesktop::start() {
    // The first failure ends the set-up, so without a screen the keyring is not tried.
    if (!screen.start())
        return QStringLiteral("no X server");
    if (!keyring.start())
        return QStringLiteral("no keyring: ") + keyring.lastError();
    return {};
}

bool TestDesktop::shoot(const QString& name) const {
    const QString folder = QStringLiteral(ZEFO_BINARY_DIR "/session-screens");
    QDir().mkpath(folder);
    QTest::qWait(600);
    return screen.save(folder + "/" + name + ".png");
}
