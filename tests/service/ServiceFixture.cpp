/*
 * Launches the service as a child process and turns its HTTP answers into ServiceReply values.
 * start() has to succeed first, because it reads the service's address from the child's first
 * output line and the requests are addressed with it. The verb helpers go through request(), which
 * like upload() hands its reply to finish() to wait in a local event loop. exchangeRaw() bypasses
 * the network manager and parses what arrives on a plain socket. signIn() relies on the password
 * that start() generated and passed to the child through its environment.
 */
#include "ServiceFixture.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {
// Applies twice in start(): to launching the process and then, counted afresh, to waiting for the
// address line.
constexpr int kStartTimeoutMs = 20000;
constexpr int kRequestTimeoutMs = 10000;
const QByteArray kListeningPrefix = QByteArrayLiteral("listening on ");
} // namespace

// A numeric segment is an index only while the current value is an array; in an object it is an
// ordinary key. A missing step gives an undefined value, and toObject() on that is empty, so the
// rest of the path stays undefined. With {"items":[{"id":"7"}]}, "items.0.id" goes from the array
// to its element 0 to "7".
QJsonValue ServiceReply::at(const QString& path) const {
    QJsonValue value = json;
    for (const QString& key : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        value =
            isIndex && value.isArray() ? value.toArray().at(index) : value.toObject().value(key);
    }
    return value;
}

QJsonObject signTelegramWidgetData(QJsonObject fields, const QString& botToken) {
    QStringList keys = fields.keys();
    keys.sort();
    QStringList lines;
    for (const QString& key : keys) {
        const QJsonValue value = fields.value(key);
        // toInteger() keeps all digits of large ids: QString::number() on the double 900000001
        // would give "9e+08" and change the signed text.
        lines << key + QLatin1Char('=') +
                     (value.isDouble() ? QString::number(value.toInteger()) : value.toString());
    }
    const QByteArray secret =
        QCryptographicHash::hash(botToken.toUtf8(), QCryptographicHash::Sha256);
    // The key is the raw 32-byte digest of the token, not its hex form. The "hash" field is
    // inserted only afterwards, so it is not part of the signed lines.
    const QByteArray hash = QMessageAuthenticationCode::hash(lines.join(QLatin1Char('\n')).toUtf8(),
                                                             secret, QCryptographicHash::Sha256);
    fields.insert(QStringLiteral("hash"), QString::fromLatin1(hash.toHex()));
    return fields;
}

ServiceFixture::ServiceFixture() = default;

ServiceFixture::~ServiceFixture() {
    // Gives the child a chance to shut down by itself; the QProcess destructor would kill it
    // outright.
    stop();
}

bool ServiceFixture::start(const QStringList& extraArguments,
                           const QMap<QString, QString>& environment) {
    stop();
    m_demoPassword = QString::number(QRandomGenerator::global()->generate64(), 36);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEFO_DEMO_PASSWORD"), m_demoPassword);
    // The caller's variables go in last and win over inherited ones. An entry for
    // ZEFO_DEMO_PASSWORD would not update m_demoPassword, which signIn() sends.
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);

    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0")};
    // Looks for "--data-dir" as an argument of its own; the form "--data-dir=x" would not match,
    // and --memory would be added.
    if (!extraArguments.contains(QStringLiteral("--data-dir")))
        arguments << QStringLiteral("--memory");
    arguments << extraArguments;
    m_process.start(QStringLiteral(ZEFO_SERVICE_BIN), arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // canReadLine() is true only once a whole line has arrived, so a partly written address is
    // never parsed. A child that exits early ends the wait at once instead of using up the
    // deadline.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("the service did not announce its address: ") +
                      QString::fromUtf8(m_process.readAllStandardError());
            stop();
            return false;
        }
        m_process.waitForReadyRead(100);
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith(kListeningPrefix)) {
        m_error = QStringLiteral("unexpected first line: ") + QString::fromUtf8(line);
        stop();
        return false;
    }
    // QUrl::port() is -1 when the address names no port, so the line must carry the port number
    // the service really got.
    m_baseUrl = QUrl(QString::fromUtf8(line.mid(kListeningPrefix.size())));
    return m_baseUrl.isValid() && m_baseUrl.port() > 0;
}

void ServiceFixture::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks politely first and kills after 5 s; the second wait lets QProcess notice the exit, so
    // that start() can use the same object again.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ServiceFixture::isRunning() const {
    return m_process.state() == QProcess::Running;
}

QByteArray ServiceFixture::serviceErrorOutput() {
    // Reading drains the buffer: a second call returns only what was written since the first.
    return m_process.readAllStandardError();
}

ServiceReply ServiceFixture::request(const QByteArray& method, const QString& path,
                                     const QByteArray& body, const QString& token,
                                     const QList<QPair<QByteArray, QByteArray>>& headers) {
    // origin() has no trailing slash, so `path` must begin with one; it may carry a query.
    QNetworkRequest request(QUrl(origin() + path));
    request.setTransferTimeout(kRequestTimeoutMs);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // Set last, so a caller's header replaces a Content-Type or Authorization set above.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    return finish(m_network.sendCustomRequest(request, method, body));
}

ServiceReply ServiceFixture::exchangeRaw(const QByteArray& bytes, int waitMs) {
    QTcpSocket socket;
    socket.connectToHost(m_baseUrl.host(), quint16(m_baseUrl.port()));
    if (!socket.waitForConnected(waitMs))
        return {};
    socket.write(bytes);
    const QDeadlineTimer deadline(waitMs);
    QByteArray received;
    ServiceReply result;
    while (!deadline.hasExpired()) {
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        received += socket.readAll();
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        // Without the blank line that ends the headers there is nothing to parse yet. If the
        // connection is gone as well, the loop ends and the bytes are returned unparsed with
        // status 0.
        if (headEnd < 0) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        const QList<QByteArray> lines = received.left(headEnd).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            result.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                  lines[i].mid(colon + 1).trimmed());
        }
        result.body = received.mid(headEnd + 4);
        const qsizetype length = result.headers.value("content-length", "0").toLongLong();
        // Waits for the rest of the body while the connection is open. Without a Content-Length
        // the length counts as 0, so the body is whatever arrived together with the headers.
        if (result.body.size() < length && socket.state() == QAbstractSocket::ConnectedState)
            continue;
        // The second word of the status line: "HTTP/1.1 404 Not Found" gives 404.
        result.status = lines.first().split(' ').value(1).toInt();
        const QJsonDocument document = QJsonDocument::fromJson(result.body);
        if (document.isObject())
            result.json = document.object();
        return result;
    }
    result.body = received;
    return result;
}

ServiceReply ServiceFixture::upload(const QString& path, const QByteArray& fieldName,
                                    const QString& fileName, const QByteArray& contentType,
                                    const QByteArray& data, const QString& token) {
    QNetworkRequest request(QUrl(origin() + path));
    request.setTransferTimeout(kRequestTimeoutMs);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                       .arg(QString::fromLatin1(fieldName), fileName));
    if (!contentType.isEmpty())
        part.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    part.setBody(data);
    form->append(part);
    QNetworkReply* reply = m_network.post(request, form);
    // The form must live until the request is sent; as a child of the reply it is deleted along
    // with it in finish().
    form->setParent(reply);
    return finish(reply);
}

ServiceReply ServiceFixture::finish(QNetworkReply* reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Fires a second after the transfer timeout, so normally Qt ends a stalled request first and
    // the reply still counts as finished. With the loop as context, the timer cannot fire once
    // this function has returned.
    QTimer::singleShot(kRequestTimeoutMs + 1000, &loop, &QEventLoop::quit);
    loop.exec();

    ServiceReply result;
    if (reply->isFinished()) {
        // An HTTP error such as 404 also finishes and keeps its status and body; without any HTTP
        // response the attribute is invalid and gives 0.
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            result.headers.insert(name.toLower(), value);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(result.body, &error);
        if (error.error == QJsonParseError::NoError)
            result.json =
                document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    } else {
        reply->abort();
    }
    reply->deleteLater();
    return result;
}

ServiceReply ServiceFixture::get(const QString& path, const QString& token) {
    return request(QByteArrayLiteral("GET"), path, {}, token);
}

ServiceReply ServiceFixture::post(const QString& path, const QJsonObject& body,
                                  const QString& token) {
    // An empty object is sent as "{}", so even a call without fields carries a body and the JSON
    // content type.
    return request(QByteArrayLiteral("POST"), path,
                   QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

ServiceReply ServiceFixture::put(const QString& path, const QJsonObject& body,
                                 const QString& token) {
    return request(QByteArrayLiteral("PUT"), path,
                   QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

ServiceReply ServiceFixture::del(const QString& path, const QString& token) {
    return request(QByteArrayLiteral("DELETE"), path, {}, token);
}

QString ServiceFixture::signIn(const QString& email) {
    const ServiceReply reply = post(QStringLiteral("/auth/login"),
                                    QJsonObject{{"email", email}, {"password", m_demoPassword}});
    return reply.status == 200 ? reply.object().value(QStringLiteral("token")).toString()
                               : QString();
}

QString ServiceFixture::signInAs(const QString& demoName) {
    return signIn(demoName + QStringLiteral("@zefo.test"));
}
