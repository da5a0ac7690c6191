#pragma once

#include "DeviceIdentity.h"
#include "SessionSnapshot.h"
#include "store/Subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace zefo {

class PlayerStore;
class Preferences;
class ServiceAccess;

// The player session kept with the service: this device pushes snapshots of its queue and
// position; while it does not play it pulls the latest snapshot of the listener's other
// devices and, when that is newer than its own last activity, takes it over, paused at the
// right place, so that play continues where the other device stopped.
class SessionSync : public QObject {
    Q_OBJECT
public:
    static inline const QString kActiveAtKey = QStringLiteral("zefo.session.active_at");
    static constexpr int kSettleMs = 1500;
    static constexpr int kPlayingPushMs = 15000;
    static constexpr int kPullSpacingMs = 10000;
    static constexpr int kFirstPullMs = 1500;

    using Clock = std::function<qint64()>; // wall clock, milliseconds since the epoch

    SessionSync(const ServiceAccess& access, PlayerStore& player, Preferences& preferences,
                DeviceIdentity device, Clock clock = {}, QObject* parent = nullptr);
    ~SessionSync() override;

    // Follows the player from now on and pulls (forced) 1.5 s later.
    void start();

    // Sends a snapshot: the small window when the window hides or closes, then as a request
    // that finishes even when the program quits right after.
    void pushSession(bool onHiding = false);
    // Pulls the latest snapshot and adopts it when it is due; spaced 10 s apart unless forced.
    QCoro::Task<> pullSession(bool forced = false);
    // Takes over a pulled session, paused, `elapsedSeconds` after it was pushed.
    void adoptSession(const PulledSession& session, double elapsedSeconds);

    void tokenChanged(const QString& now, const QString& prev);
    // The window was minimised or hidden to the tray / the program is about to close.
    void windowHidden();
    void aboutToClose();
    void windowShown();
    void windowFocused();

    // The queue is an adopted session not yet played here: it is not pushed back.
    bool adopted() const { return adopted_; }
    qint64 activeAt() const { return activeAt_; }
    const QString& lastAdoptedKey() const { return lastAdoptedKey_; }

Q_SIGNALS:
    // A pushed snapshot left (for logs and tests).
    void pushed(bool onHiding, int entries);
    void adoptedSession(const QString& key);

private:
    void playerChanged(const PlayerState& now, const PlayerState& prev);
    void pushOnHiding();
    QCoro::Task<> put(QJsonObject snapshot, bool keepalive);

    const ServiceAccess& access_;
    PlayerStore& player_;
    Preferences& preferences_;
    DeviceIdentity device_;
    Clock clock_;
    bool adopted_ = false;
    QString lastAdoptedKey_;
    qint64 activeAt_ = 0;
    qint64 lastPullAt_ = -1;
    QTimer settle_;
    QTimer whilePlaying_;
    QTimer firstPull_;
    Subscription playerWatch_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
