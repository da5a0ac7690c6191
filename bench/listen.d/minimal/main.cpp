// The reference of bench/listen: the smallest Qt Quick window that plays a stream through
// libmpv (on its defaults) with a progress bar, measured through the same phases as the
// client: shown, hidden, paused.
//   minimal_player <phase ms> <stream url>
#include "ListenMeter.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <clocale>
#include <cstdlib>
#include <mpv/client.h>

using namespace listenbench;

// Carries libmpv's state into QML: a wakeup queues drain(), which copies property changes into the
// two fields and emits their shared signal. The fields are touched only on the object's own
// thread, so they need no lock.
class Player : public QObject {
    Q_OBJECT
    Q_PROPERTY(double position MEMBER position_ NOTIFY changed)
    Q_PROPERTY(double duration MEMBER duration_ NOTIFY changed)
public:
    explicit Player(const QByteArray& url)
        : handle_(mpv_create()) {
        // Options go in before mpv_initialize, as the core reads "config" while it starts.
        mpv_set_option_string(handle_, "config", "no");
        mpv_set_option_string(handle_, "vid", "no");
        if (qEnvironmentVariableIsSet("LISTEN_VERBOSE"))
            mpv_set_option_string(handle_, "log-file", qgetenv("LISTEN_VERBOSE").constData());
        mpv_initialize(handle_);
        mpv_observe_property(handle_, 0, "time-pos", MPV_FORMAT_DOUBLE);
        mpv_observe_property(handle_, 0, "duration", MPV_FORMAT_DOUBLE);
        // libmpv may call this from any of its threads and forbids calling its API from inside, so
        // the callback only queues drain() for the object's thread.
        mpv_set_wakeup_callback(
            handle_,
            [](void* self) {
                QMetaObject::invokeMethod(static_cast<Player*>(self), &Player::drain,
                                          Qt::QueuedConnection);
            },
            this);
        const char* command[] = {"loadfile", url.constData(), nullptr};
        mpv_command(handle_, command);
    }
    ~Player() override { mpv_terminate_destroy(handle_); }

    // Flips the current state, so one call after playback has begun pauses and a second resumes.
    void togglePause() {
        const char* command[] = {"cycle", "pause", nullptr};
        mpv_command(handle_, command);
    }
    // Half a second of progress is required, so a first reported position of 0 doesn't count as
    // playing. Pausing doesn't turn it false.
    bool playing() const { return position_ > 0.5; }

private:
    void drain() {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty. The loop
        // must reach that point because one wakeup can stand for several events.
        while (mpv_event* event = mpv_wait_event(handle_, 0)) {
            if (event->event_id == MPV_EVENT_NONE)
                break;
            if (event->event_id != MPV_EVENT_PROPERTY_CHANGE)
                continue;
            auto* property = static_cast<mpv_event_property*>(event->data);
            // A property without a value arrives as MPV_FORMAT_NONE and has no double to read;
            // skipping it keeps the last known number.
            if (property->format != MPV_FORMAT_DOUBLE)
                continue;
            // The conditional below picks the field to assign: anything not named "time-pos" lands
            // in duration_, so observing a third double needs another branch.
            const double value = *static_cast<double*>(property->data);
            (qstrcmp(property->name, "time-pos") == 0 ? position_ : duration_) = value;
            emit changed();
        }
    }

    mpv_handle* handle_;
    double position_ = 0;
    double duration_ = 0;

signals:
    void changed();
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Set after QGuiApplication, which applies the environment's locale, and before Player,
    // because mpv_create fails unless LC_NUMERIC is "C".
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3)
        qFatal("usage: minimal_player <phase ms> <stream url>");
    const int phaseMs = std::atoi(argv[1]);
    // Declared before the engine so that it is destroyed after it, and QML never holds a dangling
    // context property.
    Player player{QByteArray(argv[2])};
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("player"), &player);
    engine.load(QUrl(QStringLiteral("qrc:/MinimalPlayer/Main.qml")));
    // If the scene fails to load, the root list is empty, value(0) is null and the program exits
    // with 1.
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    countFrames(window);
    if (!waitFor([&] { return player.playing(); }, 30000))
        qFatal("the stream did not play");
    measurePhase("shown", 3000, phaseMs);
    reportPss("playing");
    window->hide();
    measurePhase("hidden", 2000, phaseMs);
    // Shown again before pausing, so the paused phase measures a visible window.
    window->show();
    player.togglePause();
    measurePhase("paused", 3000, phaseMs);
    return 0;
}

#include "main.moc"
