#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace zefo::host {

// One running program per user. The first process listens on a local socket; a later one
// sends it {"args": [...], "cwd": "..."} as JSON and ends. Messages that are oversized,
// malformed or too slow are dropped with a log line.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role { Primary, Secondary, Failed };
    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;

    explicit SingleInstance(QString socketName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The per-user socket name: under the runtime directory where there is one.
    static QString defaultSocketName(const QString& identifier);

    // Hands the launch to a running instance (Secondary) or starts listening (Primary).
    Role start(const QStringList& arguments, const QString& workingDirectory);
    // Starts reading second launches and emitting secondLaunch. Until then launches wait in
    // the socket's queue, so none is lost while the program is still starting up.
    void acceptSecondLaunches();
    // Stops listening so that the process `startSuccessor` starts becomes the primary. When
    // it could not be started (false), this one listens again and stays the primary.
    bool handOverTo(const std::function<bool()>& startSuccessor);

Q_SIGNALS:
    void secondLaunch(const QStringList& arguments, const QString& workingDirectory);

private:
    bool handOver(const QStringList& arguments, const QString& workingDirectory);
    bool listen();
    void accept();

    QString socketName_;
    QLocalServer* server_ = nullptr;
    bool accepting_ = false;
};

} // namespace zefo::host
