/*
 * Builds the frames sent to Discord, checks what comes back and runs one blocking connection over
 * a local socket. The free functions are pure encoding and decoding; DiscordPipeClient moves their
 * bytes through readExactly and write, which turn timeouts and lost connections into
 * DiscordIpcError. A client must connect before it sends: connect picks an endpoint and completes
 * the handshake, and later replies are discarded by send. The client keeps socket_ from the moment
 * an endpoint accepts until close or destruction.
 */
#include "DiscordIpc.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QUuid>
#include <QtEndian>

namespace zefo::host {

namespace {

QString socketError(const QLocalSocket& socket) {
    return socket.errorString();
}

} // namespace

QByteArray discordFrame(quint32 opcode, const QJsonObject& payload) {
    // QJsonObject keeps its keys sorted; every key written here is ASCII, so that order is
    // the byte order Discord's frames are written in.
    const QByteArray body = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    // The eight bytes start out uninitialized, and the two writes below fill them all: opcode at
    // offset 0, length at offset 4. A close frame with an empty object becomes 02 00 00 00, 02 00
    // 00 00, then the two bytes of "{}".
    QByteArray frame(8, Qt::Uninitialized);
    qToLittleEndian<quint32>(opcode, frame.data());
    // The length counts the UTF-8 bytes of the body, not characters, so it has to be taken after
    // the JSON is serialized.
    qToLittleEndian<quint32>(quint32(body.size()), frame.data() + 4);
    return frame + body;
}

QByteArray discordHandshakeFrame(const QString& clientId) {
    return discordFrame(DiscordOpcode::Handshake,
                        {{QStringLiteral("client_id"), clientId}, {QStringLiteral("v"), 1}});
}

QByteArray discordActivityFrame(const std::optional<QJsonObject>& activity, qint64 pid,
                                const QString& nonce) {
    // The key stays present with an explicit null when there is no activity; that null is what
    // makes the frame a clear.
    const QJsonObject args{{QStringLiteral("activity"),
                            activity ? QJsonValue(*activity) : QJsonValue(QJsonValue::Null)},
                           {QStringLiteral("pid"), pid}};
    return discordFrame(DiscordOpcode::Frame,
                        {{QStringLiteral("args"), args},
                         {QStringLiteral("cmd"), QStringLiteral("SET_ACTIVITY")},
                         {QStringLiteral("nonce"), nonce}});
}

QString discordNonce() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

DiscordFrameHeader readDiscordFrameHeader(const QByteArray& header) {
    if (header.size() != 8)
        throw DiscordIpcError(
            QStringLiteral("cannot decode the header: %1 bytes").arg(header.size()));
    const quint32 opcode = qFromLittleEndian<quint32>(header.constData());
    const quint32 length = qFromLittleEndian<quint32>(header.constData() + 4);
    if (opcode > DiscordOpcode::Pong)
        throw DiscordIpcError(QStringLiteral("cannot decode the opcode %1").arg(opcode));
    // Checked before the body is read, so a bogus length cannot make the caller wait for or buffer
    // that much. Exactly 1048576 bytes still passes, 1048577 does not.
    if (length > kMaxDiscordReply)
        throw DiscordIpcError(
            QStringLiteral("cannot decode the header: a reply of %1 bytes").arg(length));
    return {opcode, length};
}

void checkDiscordHandshakeReply(quint32 opcode, const QByteArray& body) {
    // Stateless makes a multi-byte character cut off at the end count as an error instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    if (utf8.hasError())
        throw DiscordIpcError(QStringLiteral("reply is not UTF-8"));
    QJsonParseError parseError;
    QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw DiscordIpcError(QStringLiteral("reply is not JSON: ") + parseError.errorString());
    // Tested last, so the refusal text quoted here is known to be valid UTF-8 JSON. It is cut to
    // 200 characters to keep the error short.
    if (opcode == DiscordOpcode::Close)
        throw DiscordIpcError(QStringLiteral("handshake refused: ") + text.left(200));
}

DiscordPipeClient::DiscordPipeClient(QString clientId, QStringList endpoints,
                                     std::chrono::milliseconds timeout)
    : clientId_(std::move(clientId))
    , endpoints_(std::move(endpoints))
    , timeout_(timeout) {}

DiscordPipeClient::~DiscordPipeClient() = default;

void DiscordPipeClient::connect() {
    // One deadline covers the whole call: all connection attempts, the handshake and its reply.
    // With a timeout of 2000 ms, 1500 ms spent connecting leaves 500 ms for the rest.
    const QDeadlineTimer deadline(timeout_);
    bool anyFound = false;
    QString lastError;
    for (const QString& endpoint : std::as_const(endpoints_)) {
        // A Unix socket is a path; look before trying, so that an absent Discord costs no
        // connection attempts. A pipe name (Windows) is simply tried.
        if (endpoint.startsWith(u'/') && !QFileInfo::exists(endpoint))
            continue;
        anyFound = true;
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(endpoint, QIODevice::ReadWrite);
        // Qt's wait functions take a negative time as no limit, so the remaining time is held at
        // zero or above.
        if (socket->waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
            socket_ = std::move(socket);
            break;
        }
        lastError = socketError(*socket);
        if (deadline.hasExpired())
            break;
    }
    if (!socket_) {
        if (!anyFound)
            throw DiscordIpcError(QStringLiteral("no IPC pipe found"));
        throw DiscordIpcError(QStringLiteral("cannot connect to the IPC pipe: ") + lastError);
    }

    // A throw from here on leaves socket_ set although the handshake is not done, so a client
    // whose connect failed must be dropped, not used for send.
    write(discordHandshakeFrame(clientId_), deadline);
    const DiscordFrameHeader header = readDiscordFrameHeader(readExactly(8, deadline));
    // A length of zero gives an empty body, which fails as not being JSON.
    checkDiscordHandshakeReply(header.opcode, readExactly(header.length, deadline));
}

void DiscordPipeClient::send(const QByteArray& frame) {
    if (!socket_)
        throw DiscordIpcError(QStringLiteral("not connected"));
    // Drop Discord's answers to earlier frames (their content is not used).
    while (socket_->bytesAvailable() > 0 || socket_->waitForReadyRead(0))
        socket_->readAll();
    if (socket_->state() != QLocalSocket::ConnectedState)
        throw DiscordIpcError(QStringLiteral("not connected"));
    write(frame, QDeadlineTimer(timeout_));
}

void DiscordPipeClient::close() {
    if (!socket_)
        return;
    try {
        send(discordFrame(DiscordOpcode::Close, {}));
    } catch (const DiscordIpcError&) {
        // Closing anyway.
    }
    // send has already flushed the close frame if it succeeded, so abort loses nothing that
    // matters and does not wait for the peer.
    socket_->abort();
    socket_.reset();
}

QByteArray DiscordPipeClient::readExactly(qint64 count, const QDeadlineTimer& deadline) {
    QByteArray bytes;
    while (bytes.size() < count) {
        if (socket_->bytesAvailable() == 0) {
            if (socket_->state() != QLocalSocket::ConnectedState)
                throw DiscordIpcError(QStringLiteral("read failed: the connection closed"));
            // A false result is not final: if time is left and bytes are buffered after all, none
            // of the checks below throws and the loop goes on to read them.
            if (!socket_->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
                if (deadline.hasExpired())
                    throw DiscordIpcError(
                        QStringLiteral("read failed: no reply within %1 ms").arg(timeout_.count()));
                if (socket_->state() != QLocalSocket::ConnectedState &&
                    socket_->bytesAvailable() == 0)
                    throw DiscordIpcError(QStringLiteral("read failed: the connection closed"));
                if (socket_->bytesAvailable() == 0)
                    throw DiscordIpcError(QStringLiteral("read failed: ") + socketError(*socket_));
            }
        }
        // Asks only for what is missing, so bytes of a following frame stay in the socket. If 5 of
        // 8 header bytes arrive first, the next round asks for 3.
        bytes += socket_->read(count - bytes.size());
    }
    return bytes;
}

void DiscordPipeClient::write(const QByteArray& bytes, const QDeadlineTimer& deadline) {
    if (socket_->write(bytes) != bytes.size())
        throw DiscordIpcError(QStringLiteral("write failed: ") + socketError(*socket_));
    // write only puts the bytes in the socket's buffer; this loop waits until they have left it,
    // so returning means the whole frame was handed over.
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0))))
            throw DiscordIpcError(deadline.hasExpired()
                                      ? QStringLiteral("flush failed: Discord reads nothing")
                                      : QStringLiteral("write failed: ") + socketError(*socket_));
    }
}

} // namespace zefo::host
