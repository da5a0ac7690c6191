/*
 * Follows each connection alongside QtHttpServer by peeking at its bytes, so a request can be
 * refused before the server handles it. RequestGate attaches a ConnectionWatch to a new socket
 * before handing it over. The watch gathers a head, parses it and judges it by RequestRules, then
 * passes over the body to find the next head. stepAside() ends the watching and leaves the
 * connection to its server; refuse() answers directly and drains what still arrives.
 */
#include "core/RequestGate.h"

#include "core/RequestRules.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// A longer head is left to QtHttpServer, as is anything the gate cannot read.
constexpr qsizetype kHeadLimit = 64 * 1024;
// A chunk-size or trailer line that is still unfinished past this many bytes makes the watch step
// aside instead of gathering more.
constexpr qsizetype kChunkLineLimit = 4096;
// How long a refused client may go on sending (read and dropped) before the connection closes:
// closing on unread data would reset the connection and could lose the refusal.
constexpr int kDrainMs = 5000;

struct RequestHead {
    QByteArray method;
    QString path;
    QHash<QByteArray, QByteArray> fields; // lower-case names; repeated fields joined by ", "

    QByteArray field(const char* name) const { return fields.value(name); }
    // Compares whole list items: "keep-alive, Upgrade" contains the token "upgrade", but
    // "upgrade-x" does not.
    bool fieldHasToken(const char* name, QByteArrayView token) const {
        const QList<QByteArray> tokens = field(name).split(',');
        return std::any_of(tokens.begin(), tokens.end(), [token](const QByteArray& item) {
            return item.trimmed().compare(token, Qt::CaseInsensitive) == 0;
        });
    }
};

// Takes the head without its closing blank line. "GET /a?x=1 HTTP/1.1" splits into three parts and
// gives the path /a, without the query, which is what the rules are looked up by.
std::optional<RequestHead> parseHead(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3)
        return std::nullopt;
    RequestHead head{requestLine[0], QUrl::fromEncoded(requestLine[1]).path(), {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        QByteArray& field = head.fields[name];
        field = field.isEmpty() ? value : field + ", " + value;
    }
    return head;
}

// Follows the requests of one connection through their heads and bodies.
class ConnectionWatch : public QObject {
public:
    ConnectionWatch(QTcpSocket* socket, QObject* httpServer, const RequestRules& rules)
        : QObject(socket)
        , m_socket(socket)
        , m_httpServer(httpServer)
        , m_rules(rules) {
        // Qt calls directly connected slots in connection order, so this must happen before
        // QtHttpServer gets the socket. The handle also serves as a flag: readFresh() goes on only
        // while it is valid.
        m_reading = connect(socket, &QTcpSocket::readyRead, this, &ConnectionWatch::readFresh);
    }

private:
    // Draining is final; the other states repeat for each request on the connection.
    enum class State { Head, Body, Chunked, Draining };
    // SizeLine and Data alternate until a size of 0 leads to Trailer, which ends at a blank line.
    enum class Chunk { SizeLine, Data, Trailer };

    // Runs before QtHttpServer reads: what is available now is what it has not seen yet.
    void readFresh() {
        if (m_state == State::Draining) {
            m_socket->readAll();
            return;
        }
        // peek() leaves the bytes in the socket for QtHttpServer; only this copy is used up below.
        QByteArray data = m_socket->peek(m_socket->bytesAvailable());
        // One read can hold a fragment or several requests, hence the loop. It must also stop with
        // bytes left over once stepAside() has cleared m_reading or refuse() has set Draining.
        while (!data.isEmpty() && m_reading && m_state != State::Draining) {
            switch (m_state) {
            case State::Head:
                data = readHead(std::move(data));
                break;
            case State::Body:
                if (skipRemaining(data))
                    m_state = State::Head;
                break;
            case State::Chunked:
                data = readChunks(std::move(data));
                break;
            case State::Draining:
                break;
            }
        }
    }

    // Passes over what is left of a body or chunk; true once it is all past.
    bool skipRemaining(QByteArray& data) {
        // With 100 bytes remaining, a read of 60 leaves 40 to go. A following read of 50 gives up
        // 40 and keeps 10, which belong to whatever comes next.
        const qsizetype taken = qsizetype(std::min<qint64>(m_remaining, data.size()));
        m_remaining -= taken;
        data.remove(0, taken);
        return m_remaining == 0;
    }

    // Returns the bytes after the head, which readFresh() then reads in the state judge() has
    // chosen.
    QByteArray readHead(QByteArray data) {
        if (m_head.isEmpty()) { // blank lines may come before a request
            const auto first = std::find_if(data.begin(), data.end(),
                                            [](char c) { return c != '\r' && c != '\n'; });
            data.remove(0, first - data.begin());
            if (data.isEmpty())
                return {};
        }
        // The four-byte terminator may be split between reads, so the search starts three bytes
        // back. If 40 bytes are held and end in "\r\n\r", searching from 37 finds it when the last
        // "\n" arrives.
        const qsizetype searchFrom = std::max<qsizetype>(0, m_head.size() - 3);
        m_head += data;
        const qsizetype end = m_head.indexOf("\r\n\r\n", searchFrom);
        if (end < 0) {
            if (m_head.size() > kHeadLimit)
                stepAside();
            return {};
        }
        QByteArray rest = m_head.mid(end + 4);
        const std::optional<RequestHead> head = parseHead(m_head.left(end));
        m_head.clear();
        if (!head)
            stepAside();
        else
            judge(*head);
        return rest;
    }

    // Settles WebSocket upgrades first, then prepares the limit, state and counters for the body
    // of an ordinary request. An Upgrade field without "upgrade" in Connection is treated as an
    // ordinary request.
    void judge(const RequestHead& head) {
        const bool upgrade =
            !head.field("upgrade").isEmpty() && head.fieldHasToken("connection", "upgrade");
        if (upgrade && head.fieldHasToken("upgrade", "websocket")) {
            if (!m_rules.isSocketPath(head.path)) {
                refuse(400, QStringLiteral("bad_request"),
                       QStringLiteral("No WebSocket at %1").arg(head.path));
            } else if (head.field("sec-websocket-key").isEmpty() ||
                       head.field("sec-websocket-version").isEmpty() ||
                       head.field("host").isEmpty()) {
                refuse(400, QStringLiteral("bad_request"),
                       QStringLiteral("A WebSocket handshake needs Host, Sec-WebSocket-Key and "
                                      "Sec-WebSocket-Version"));
            } else {
                stepAside(); // the connection now belongs to the WebSocket server
            }
            return;
        }
        m_limit = m_rules.bodyLimit(head.method, head.path);
        // Checked before Content-Length because HTTP gives Transfer-Encoding precedence when both
        // are present.
        if (head.fieldHasToken("transfer-encoding", "chunked")) {
            m_state = State::Chunked;
            m_chunk = Chunk::SizeLine;
            m_bodyBytes = 0;
            return;
        }
        const QByteArray lengthText = head.field("content-length");
        bool ok = true;
        const qint64 length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
        if (!ok || length < 0)
            return stepAside();
        // A length equal to the limit passes; with a limit of 65536, 65537 is the first one
        // refused.
        if (length > m_limit.bytes)
            return refuseTooLarge();
        m_remaining = length;
        // Without a body, the next byte already belongs to another head.
        m_state = length > 0 ? State::Body : State::Head;
    }

    // Returns leftover bytes only after the blank line that ends the trailer; they start the next
    // request. Lines split across reads are pieced together in m_line.
    QByteArray readChunks(QByteArray data) {
        while (!data.isEmpty()) {
            if (m_chunk == Chunk::Data) {
                if (skipRemaining(data))
                    m_chunk = Chunk::SizeLine;
                continue;
            }
            const qsizetype newline = data.indexOf('\n');
            m_line += data.left(newline < 0 ? data.size() : newline + 1);
            data.remove(0, newline < 0 ? data.size() : newline + 1);
            if (newline < 0) {
                if (m_line.size() > kChunkLineLimit)
                    stepAside();
                return {};
            }
            const QByteArray line = m_line.trimmed();
            m_line.clear();
            if (m_chunk == Chunk::Trailer) {
                if (line.isEmpty()) {
                    m_state = State::Head;
                    return data;
                }
                continue;
            }
            bool ok = false;
            const qsizetype extensions = line.indexOf(';');
            // Sizes are hexadecimal and anything after ";" is ignored: "1a;x=1" means 26 bytes, so
            // 28 are passed over with the CRLF.
            const qint64 size =
                (extensions < 0 ? line : line.left(extensions)).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                stepAside();
                return {};
            }
            // Sizes count when announced, before their data arrives. With a limit of 65536, chunks
            // of 40000 and 30000 are refused at the second size line.
            m_bodyBytes += size;
            if (m_bodyBytes > m_limit.bytes) {
                refuseTooLarge();
                return {};
            }
            m_chunk = size == 0 ? Chunk::Trailer : Chunk::Data;
            m_remaining = size + 2; // the data and its CRLF
        }
        return {};
    }

    // Stops following this connection; QtHttpServer (or the WebSocket server) has it alone.
    void stepAside() {
        disconnect(m_reading);
        m_reading = {};
    }

    void refuseTooLarge() {
        refuse(413, m_limit.error,
               m_limit.message.isEmpty()
                   ? QStringLiteral("Request body is larger than %1 bytes").arg(m_limit.bytes)
                   : m_limit.message);
    }

    // Answers in QtHttpServer's stead, takes the connection from it and drops whatever else
    // comes until the client goes or the drain time ends.
    void refuse(int status, const QString& error, const QString& message) {
        const QByteArray body = QJsonDocument(QJsonObject{{"error", error}, {"message", message}})
                                    .toJson(QJsonDocument::Compact);
        const QByteArray reason = status == 413 ? "Payload Too Large" : "Bad Request";
        m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                        "\r\nContent-Type: application/json\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Only the server's slots are removed. The watch's own stays connected, as it does the
        // draining.
        disconnect(m_socket, &QTcpSocket::readyRead, m_httpServer, nullptr);
        // An open read transaction would keep the bytes read for a rollback; committing it lets
        // them be discarded.
        if (m_socket->isTransactionStarted())
            m_socket->commitTransaction();
        m_socket->readAll();
        m_state = State::Draining;
        // With the socket as context, the timer does nothing if the socket is destroyed first.
        // disconnectFromHost() still sends pending output before closing.
        QTimer::singleShot(kDrainMs, m_socket, &QTcpSocket::disconnectFromHost);
    }

    QTcpSocket* m_socket;
    QObject* m_httpServer;
    // Held by reference, so the rules must outlive every connection.
    const RequestRules& m_rules;
    QMetaObject::Connection m_reading;
    State m_state = State::Head;
    QByteArray m_head;
    // Set by judge() and kept, because a chunked body is measured over later reads.
    RequestRules::BodyLimit m_limit;
    // Bytes left of the current body, or of the current chunk with its CRLF.
    qint64 m_remaining = 0;
    Chunk m_chunk = Chunk::SizeLine;
    QByteArray m_line;
    qint64 m_bodyBytes = 0;
};

} // namespace

RequestGate::RequestGate(const RequestRules& rules, QObject* parent)
    : QTcpServer(parent)
    , m_rules(rules) {}

// parent() must be the HTTP server object, since refuse() disconnects that object's slots from the
// socket. The watch is a child of the socket and is deleted with it.
void RequestGate::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Watched before it is handed over, so the watch sees every read first.
    new ConnectionWatch(socket, parent(), m_rules);
    addPendingConnection(socket);
}
