/*
 * Declares the object that QML binds to for the session. Its properties are computed from the
 * store on each read, and a binding refreshes only when the matching signal is emitted, so a new
 * property needs both a getter and a comparison in announce. The invokable actions return nothing;
 * their effect is seen through the properties.
 */
#pragma once

#include "ScreenChoice.h"
#include "SessionState.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class ApiAddresses;
class SessionStore;

// The QML face of SessionStore, the singleton `Session` of Zefo.Foundation: one property per
// field (the token itself stays in C++; QML sees whether there is one), the account's
// members, what the gate shows, and the actions.
class SessionObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY userChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY userChanged)
    Q_PROPERTY(bool hasTelegram READ hasTelegram NOTIFY userChanged)
    Q_PROPERTY(QString userRole READ userRole NOTIFY userChanged)
    Q_PROPERTY(QString userStatus READ userStatus NOTIFY userChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(
        zefo::TelegramStatus::Value telegramStatus READ telegramStatus NOTIFY telegramStatusChanged)
    Q_PROPERTY(QString telegramBotUrl READ telegramBotUrl NOTIFY telegramBotUrlChanged)
    Q_PROPERTY(QString sessionError READ sessionError NOTIFY sessionErrorChanged)
    Q_PROPERTY(zefo::BrowserLoginStatus::Value browserLoginStatus READ browserLoginStatus NOTIFY
                   browserLoginStatusChanged)
    Q_PROPERTY(QString browserLoginUrl READ browserLoginUrl NOTIFY browserLoginUrlChanged)
    Q_PROPERTY(zefo::GateKind::Value gateKind READ gateKind NOTIFY gateKindChanged)
    Q_PROPERTY(QString botUsername READ botUsername NOTIFY botUsernameChanged)
    Q_PROPERTY(bool signInNotRemembered READ signInNotRemembered NOTIFY signInNotRememberedChanged)

public:
    // Both references are kept for the object's whole life, so the store and the addresses must
    // outlive it.
    SessionObject(SessionStore& store, const ApiAddresses& addresses, QObject* parent = nullptr);
    ~SessionObject() override;

    // The constructor needs a store and addresses, which the QML engine cannot supply, so the
    // engine is given the instance held by QmlSingleton instead of building one.
    static SessionObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<SessionObject>::get();
    }

    bool signedIn() const;
    bool hasUser() const;
    QString userId() const;
    QString userName() const;
    QString avatarUrl() const;
    QString userEmail() const;
    // True when the account has a telegram_id that is neither missing nor null.
    bool hasTelegram() const;
    QString userRole() const;
    QString userStatus() const;
    bool isLoading() const;
    // An absent error reads as an empty string, and so do absent values of sessionError,
    // telegramBotUrl and browserLoginUrl.
    QString error() const;
    TelegramStatus::Value telegramStatus() const;
    QString telegramBotUrl() const;
    QString sessionError() const;
    BrowserLoginStatus::Value browserLoginStatus() const;
    QString browserLoginUrl() const;
    // Blank also when the gate is not the chosen screen, so it does not by itself tell that the
    // gate is showing.
    GateKind::Value gateKind() const;
    // Served from this object's own copy, not from SessionState; it is empty until a fetch
    // succeeds.
    QString botUsername() const { return botUsername_; }
    bool signInNotRemembered() const;

    Q_INVOKABLE void login(const QString& email, const QString& password);
    Q_INVOKABLE void startTelegramLogin();
    Q_INVOKABLE void cancelTelegramLogin();
    Q_INVOKABLE void startBrowserLogin();
    Q_INVOKABLE void cancelBrowserLogin();
    Q_INVOKABLE void logout();
    // Hides the notice only; the token stays unsaved.
    Q_INVOKABLE void dismissNotRemembered();
    Q_INVOKABLE void restore();
    // A failure to open is logged by the store and not reported to QML.
    Q_INVOKABLE void openExternal(const QString& url);
    // Fetches the Telegram configuration; a failure leaves botUsername empty.
    Q_INVOKABLE void fetchTelegramConfig();

Q_SIGNALS:
    // Emitted when a token appears or disappears, not when one token replaces another.
    void signedInChanged();
    // Shared by the properties read from the account: a change in one member makes QML read them
    // all again.
    void userChanged();
    void isLoadingChanged();
    void errorChanged();
    void telegramStatusChanged();
    void telegramBotUrlChanged();
    void sessionErrorChanged();
    void browserLoginStatusChanged();
    void browserLoginUrlChanged();
    // Emitted when the computed kind differs, whichever field of the session caused it.
    void gateKindChanged();
    // Comes from fetchTelegramConfig, not from announce.
    void botUsernameChanged();
    void signInNotRememberedChanged();

private:
    // Called by the store's subscription with the state after and before a change.
    void announce(const SessionState& now, const SessionState& prev);
    QString member(const QString& name) const;

    SessionStore& store_;
    const ApiAddresses& addresses_;
    QString botUsername_;
    // Keeps announce subscribed; declared last so that it goes before the members above it.
    Subscription watch_;
};

} // namespace zefo
