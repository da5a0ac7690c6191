/*
 * Keeps one primary process per socket name. A launch first tries to connect and send its
 * arguments; only when nobody answers does it listen itself. The primary reads each connection
 * until the sender disconnects, parses the collected bytes and emits secondLaunch. start() comes
 * first, and acceptSecondLaunches() once the program can handle what arrives.
 */
#include "SingleInstance.h"

#include "LaunchMessage.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcInstance, "zefo.host.instance")

namespace zefo::host {

namespace {
constexpr int kHandOverTimeoutMs = 2000;
constexpr int kReadTimeoutMs = 5000;
} // namespace

SingleInstance::SingleInstance(QString socketName, QObject* parent)
    : QObject(parent)
    , socketName_(std::move(socketName)) {}

SingleInstance::~SingleInstance() = default;

// With the identifier "app" this gives "/run/user/1000/app.instance" where that is the runtime
// directory, or "app-ann" for the user ann where there is none. Both processes must compute the
// same name to find each other.
QString SingleInstance::defaultSocketName(const QString& identifier) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return identifier + QStringLiteral("-") + qEnvironmentVariable("USER");
    return dir + QStringLiteral("/") + identifier + QStringLiteral(".instance");
}

SingleInstance::Role SingleInstance::start(const QStringList& arguments,
                                           const QString& workingDirectory) {
    // Two tries: a concurrent first launch may win the listen race between our attempts.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Connecting comes before listening, because listen() treats a name in use as a leftover
        // and removes it.
        if (handOver(arguments, workingDirectory))
            return Role::Secondary;
        if (listen())
            return Role::Primary;
    }
    return Role::Failed;
}

bool SingleInstance::handOverTo(const std::function<bool()>& startSuccessor) {
    // The socket must be closed before the successor starts, or the successor would connect to it
    // and end as a secondary.
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (startSuccessor())
        return true;
    // Otherwise a later launch would find no guard and open a second window.
    listen();
    return false;
}

// True means that a running instance took the connection; no reply is read from it.
bool SingleInstance::handOver(const QStringList& arguments, const QString& workingDirectory) {
    QLocalSocket socket;
    socket.connectToServer(socketName_);
    if (!socket.waitForConnected(kHandOverTimeoutMs))
        return false;
    socket.write(launchMessageText({arguments, workingDirectory}));
    socket.flush();
    socket.disconnectFromServer();
    // The socket is a local object, so this waits for the written bytes to go out before it is
    // destroyed.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kHandOverTimeoutMs);
    return true;
}

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    bool listening = server_->listen(socketName_);
    if (!listening && server_->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered on it, so it is left over from a process that died.
        QLocalServer::removeServer(socketName_);
        listening = server_->listen(socketName_);
    }
    if (!listening) {
        qCWarning(lcInstance) << "cannot listen for second launches:" << server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    // A server created after handOverTo() is a new object without connections, so the signal has
    // to be connected again.
    if (accepting_)
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::acceptSecondLaunches() {
    // The flag is set even when there is no server, so that a later listen() connects the signal
    // itself. Repeated calls do nothing, which avoids a double connection.
    if (std::exchange(accepting_, true) || !server_)
        return;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    accept(); // the launches that came while we were starting
}

void SingleInstance::accept() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Shared by the two lambdas below and deleted in finish.
        auto* buffer = new QByteArray;
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [socket] {
            qCWarning(lcInstance) << "dropped a second-launch message: too slow";
            socket->abort();
        });
        timer->start(kReadTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > kMaxMessageBytes) {
                qCWarning(lcInstance)
                    << "dropped a second-launch message: over" << kMaxMessageBytes << "bytes";
                buffer->clear();
                // Set before abort(), which can emit disconnected at once and so run finish inside
                // this call. The buffer is gone after that and must not be touched.
                socket->setProperty("dropped", true);
                socket->abort();
            }
        });
        // The message has no length or end mark: the sender's disconnect ends it. The last bytes
        // may still be unread at that point, hence another readAll.
        auto finish = [this, socket, buffer] {
            buffer->append(socket->readAll());
            const bool dropped = socket->property("dropped").toBool();
            const QByteArray message = *buffer;
            delete buffer;
            // Deferred, since this can run inside a signal of the same socket.
            socket->deleteLater();
            if (dropped)
                return;
            const std::optional<LaunchMessage> launch = readLaunchMessage(message);
            if (!launch) {
                qCWarning(lcInstance) << "dropped a malformed second-launch message";
                return;
            }
            Q_EMIT secondLaunch(launch->arguments, launch->workingDirectory);
        };
        connect(socket, &QLocalSocket::disconnected, this, finish);
        // A quick sender may be gone before we even see the connection.
        if (socket->state() == QLocalSocket::UnconnectedState)
            QTimer::singleShot(0, this, finish);
    }
}

} // namespace zefo::host
