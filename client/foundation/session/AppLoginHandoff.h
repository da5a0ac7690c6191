#pragma once

#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class ApiClient;
class SessionStore;

// How far the hand-off has got.
namespace HandOffStep {
Q_NAMESPACE
QML_ELEMENT
enum Value { Idle, Sending, Done, Failed };
Q_ENUM_NS(Value)
} // namespace HandOffStep

// The web half of the browser hand-off (the page at /app-login?challenge=…): with the
// signed-in user's token it asks the service for a one-time code bound to the desktop's
// challenge and sends the browser to the zefo://auth link. A sign-in made on this page
// (`markSignIn`) starts the hand-off by itself as soon as a token is present.
class AppLoginHandoff : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppLogin)
    QML_SINGLETON
    Q_PROPERTY(zefo::HandOffStep::Value step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString link READ link NOTIFY stepChanged)

public:
    AppLoginHandoff(ApiClient& api, SessionStore& session, QObject* parent = nullptr);
    ~AppLoginHandoff() override;

    static AppLoginHandoff* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<AppLoginHandoff>::get();
    }

    HandOffStep::Value step() const { return step_; }
    QString link() const { return link_; }

    // Exactly 64 hex digits, either case.
    Q_INVOKABLE static bool isValidChallenge(const QString& challenge);
    // Runs the hand-off when there is a token, the challenge is valid and no hand-off is
    // being sent.
    Q_INVOKABLE void handOff(const QString& challenge);
    Q_INVOKABLE void markSignIn(const QString& challenge);
    Q_INVOKABLE void openLink();
    // A new visit of the page starts from Idle.
    Q_INVOKABLE void reset();

    QCoro::Task<> run(QString challenge);

Q_SIGNALS:
    void stepChanged();

private:
    void setStep(HandOffStep::Value step, const QString& link = {});

    ApiClient& api_;
    SessionStore& session_;
    HandOffStep::Value step_ = HandOffStep::Idle;
    QString link_;
    QString markedChallenge_;
    Subscription watch_;
};

} // namespace zefo
