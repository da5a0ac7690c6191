/*
 * Trades the signed-in user's token and a desktop challenge for a one-time code, and opens the
 * link that carries it. A hand-off starts directly through handOff(), or from the session
 * subscription once a token is present and a challenge was marked. run() moves the step from
 * Sending to Done or Failed, and setStep() is the one place that changes step and link.
 */
#include "AppLoginHandoff.h"

#include "AuthLink.h"
#include "SessionStore.h"
#include "api/ApiClient.h"

#include <QJsonObject>
#include <QPointer>

namespace zefo {

AppLoginHandoff::AppLoginHandoff(ApiClient& api, SessionStore& session, QObject* parent)
    : QObject(parent)
    , api_(api)
    , session_(session) {
    watch_ = session_.subscribe([this](const SessionState& now, const SessionState&) {
        // The mark is emptied before the hand-off begins, so further session changes do not start
        // it again.
        if (now.token && !markedChallenge_.isEmpty() && step_ == HandOffStep::Idle)
            handOff(std::exchange(markedChallenge_, QString()));
    });
}

AppLoginHandoff::~AppLoginHandoff() = default;

bool AppLoginHandoff::isValidChallenge(const QString& challenge) {
    return isHexText(challenge, 64);
}

void AppLoginHandoff::handOff(const QString& challenge) {
    // The task is not awaited; run() takes its own copy of the challenge, since the caller's text
    // may be gone before the reply comes.
    run(challenge);
}

void AppLoginHandoff::markSignIn(const QString& challenge) {
    // Only stored: the hand-off waits for the next session change that finds a token and the step
    // Idle. A second mark replaces the first.
    markedChallenge_ = challenge;
}

void AppLoginHandoff::reset() {
    markedChallenge_.clear();
    setStep(HandOffStep::Idle);
}

QCoro::Task<> AppLoginHandoff::run(QString challenge) {
    // The object can be destroyed while the request is awaited, so self is checked before any
    // member is touched again.
    QPointer self(this);
    if (!session_.state().token || !isValidChallenge(challenge) || step_ == HandOffStep::Sending)
        co_return;
    setStep(HandOffStep::Sending);
    RequestOptions request;
    request.method = QStringLiteral("POST");
    request.body = QJsonObject{{QStringLiteral("challenge"), challenge}};
    request.token = *session_.state().token;
    QString code;
    try {
        const QJsonValue reply =
            co_await api_.apiRequest(QStringLiteral("/auth/app/handoff"), request);
        code = reply.toObject().value(QStringLiteral("code")).toString();
    } catch (...) {
    }
    if (!self)
        co_return;
    // A failed request, a reply that is not an object and one without a text code all end here
    // with an empty code.
    if (code.isEmpty()) {
        setStep(HandOffStep::Failed);
        co_return;
    }
    // The link must be stored first, because openLink() reads link_.
    setStep(HandOffStep::Done, authLink(code));
    openLink();
}

void AppLoginHandoff::openLink() {
    if (!link_.isEmpty())
        session_.openExternal(link_);
}

void AppLoginHandoff::setStep(HandOffStep::Value step, const QString& link) {
    // Callers that give no link clear it, so only Done carries one. Both fields are set before the
    // signal that serves both properties.
    if (step == step_ && link == link_)
        return;
    step_ = step;
    link_ = link;
    Q_EMIT stepChanged();
}

} // namespace zefo
