#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

class QLocalSocket;
class QDeadlineTimer;

namespace zefo::host {

// Discord's local IPC: frames of an 8-byte little-endian header (opcode, payload length)
// and a compact JSON payload whose object keys are sorted at every level.
namespace DiscordOpcode {
constexpr quint32 Handshake = 0;
constexpr quint32 Frame = 1;
constexpr quint32 Close = 2;
constexpr quint32 Ping = 3;
constexpr quint32 Pong = 4;
} // namespace DiscordOpcode

// A reply longer than this is not Discord's.
constexpr quint32 kMaxDiscordReply = 1 << 20;

QByteArray discordFrame(quint32 opcode, const QJsonObject& payload);
QByteArray discordHandshakeFrame(const QString& clientId);
// SET_ACTIVITY with `activity`, or with "activity": null when there is none (the clear).
QByteArray discordActivityFrame(const std::optional<QJsonObject>& activity, qint64 pid,
                                const QString& nonce);
// A fresh random version-4 UUID, lower case, without braces.
QString discordNonce();

// What went wrong on the pipe; the text follows the bridge's log prefixes.
class DiscordIpcError : public std::runtime_error {
public:
    explicit DiscordIpcError(const QString& text)
        : std::runtime_error(text.toStdString()) {}
};

// The 8-byte header of a frame Discord sent.
struct DiscordFrameHeader {
    quint32 opcode;
    quint32 length;
};

// Reads a reply's header; throws DiscordIpcError for an unknown opcode or a length over
// kMaxDiscordReply.
DiscordFrameHeader readDiscordFrameHeader(const QByteArray& header);

// Judges the handshake's reply body: well-formed UTF-8 JSON, and not a close frame. Throws
// DiscordIpcError saying which.
void checkDiscordHandshakeReply(quint32 opcode, const QByteArray& body);

// One IPC connection, used from one thread. Every call blocks for at most `timeout`.
class DiscordPipeClient {
public:
    DiscordPipeClient(QString clientId, QStringList endpoints, std::chrono::milliseconds timeout);
    ~DiscordPipeClient();
    DiscordPipeClient(const DiscordPipeClient&) = delete;
    DiscordPipeClient& operator=(const DiscordPipeClient&) = delete;

    const QString& clientId() const { return clientId_; }

    // Opens the first endpoint that accepts, sends the handshake and reads one reply frame
    // (well-formed UTF-8 JSON; a close frame is a refusal). Throws DiscordIpcError.
    void connect();
    // Writes one frame whole. Replies that came in meanwhile are read and dropped first, so
    // that they never pile up and a connection Discord has closed shows as "not connected".
    void send(const QByteArray& frame);
    // Sends the close frame (its failure is ignored) and closes the connection.
    void close();

private:
    QByteArray readExactly(qint64 count, const QDeadlineTimer& deadline);
    void write(const QByteArray& bytes, const QDeadlineTimer& deadline);

    QString clientId_;
    QStringList endpoints_;
    std::chrono::milliseconds timeout_;
    std::unique_ptr<QLocalSocket> socket_;
};

} // namespace zefo::host
