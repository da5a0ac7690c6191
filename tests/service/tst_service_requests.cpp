// Requests the service answers from their head alone, before QtHttpServer reads the rest: bodies
// over their route's limit and WebSocket upgrades that cannot become a socket.
#include "ServiceFixture.h"

#include <QTest>

namespace {

// The handshake fields must each end in CRLF, because the CRLF added after them makes the blank
// line that ends the head. With no fields at all the head is still complete.
QByteArray upgradeTo(const QByteArray& target, const QByteArray& handshakeFields) {
    return "GET " + target +
           " HTTP/1.1\r\nHost: zefo.test\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
           handshakeFields + "\r\n";
}

// Both fields carry their own line ending, so a row can join them or leave one out without
// breaking the head.
const QByteArray kKey = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
const QByteArray kVersion = "Sec-WebSocket-Version: 13\r\n";

} // namespace

class ServiceRequestsTest : public QObject {
    Q_OBJECT

private:
    ServiceFixture service;

private slots:
    // One service answers all the tests here. The avatar limit is set to 100000 bytes so that the
    // avatar row can exceed a known value; when the start fails, Qt Test skips the remaining test
    // functions.
    void initTestCase() {
        QVERIFY2(service.start({"--avatar-max-bytes", "100000"}), qPrintable(service.lastError()));
    }

    // The body is announced but never sent: only a refusal from the head can answer.
    void bodyOverTheLimitIsRefusedUnread_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("error");
        QTest::addRow("JSON route")
            << QByteArray("POST /library/likes HTTP/1.1\r\nHost: zefo.test\r\n"
                          "Content-Type: application/json\r\nContent-Length: 100000000\r\n\r\n")
            << "payload_too_large";
        // 65537 is 64 KiB plus one byte, so this row fails if the login limit is raised even
        // slightly above 65536.
        QTest::addRow("just over the JSON limit")
            << QByteArray("POST /auth/login HTTP/1.1\r\nHost: zefo.test\r\n"
                          "Content-Length: 65537\r\n\r\n")
            << "payload_too_large";
        QTest::addRow("session over its own limit")
            << QByteArray("PUT /player/session HTTP/1.1\r\nHost: zefo.test\r\n"
                          "Content-Length: 600000\r\n\r\n")
            << "payload_too_large";
        // 5000000 bytes is fifty times the limit given in initTestCase. This route reports its own
        // error code, which is why the expected error is a column.
        QTest::addRow("avatar over the configured size")
            << QByteArray("POST /user/avatar HTTP/1.1\r\nHost: zefo.test\r\n"
                          "Content-Type: multipart/form-data; boundary=b\r\n"
                          "Content-Length: 5000000\r\n\r\n")
            << "file_too_large";
        // No route matches, yet the answer is 413 and not 404: the size is judged even where there
        // is no handler.
        QTest::addRow("unknown path")
            << QByteArray("POST /nothing/here HTTP/1.1\r\nHost: zefo.test\r\n"
                          "Content-Length: 100000000\r\n\r\n")
            << "payload_too_large";
    }

    void bodyOverTheLimitIsRefusedUnread() {
        QFETCH(QByteArray, head);
        QFETCH(QString, error);
        const ServiceReply reply = service.exchangeRaw(head);
        QCOMPARE(reply.status, 413);
        QCOMPARE(reply.error(), error);
        QVERIFY(!reply.message().isEmpty());
        // The announced body is still outstanding, so whatever came next on this connection would
        // be body bytes and not a new request. It has to close.
        QCOMPARE(reply.headers.value("connection"), "close");
        // A refusal must not disturb the service itself, so an ordinary request follows each row.
        QCOMPARE(service.get("/auth/telegram/config").status, 200);
    }

    // Chunks carry no length up front: the refusal comes once they pass the limit, before the
    // body ends (it never does here).
    void chunkedBodyIsCutOffAtTheLimit() {
        // The chunk size is written in hex: 8000 is 32768 bytes. Two chunks make exactly 65536 and
        // the third brings the total to 98304. No zero-size chunk follows, so waiting for the end
        // of the body would never produce an answer.
        const QByteArray chunk = "8000\r\n" + QByteArray(0x8000, 'a') + "\r\n";
        const ServiceReply reply =
            service.exchangeRaw("POST /library/likes HTTP/1.1\r\nHost: "
                                "zefo.test\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                chunk.repeated(3));
        QCOMPARE(reply.status, 413);
        QCOMPARE(reply.error(), "payload_too_large");
    }

    // Bodies within their limits still reach their routes, one after another on a connection.
    void bodiesWithinTheLimitPass() {
        const QByteArray login = R"({"email":"nobody@zefo.test","password":"x"})";
        const ServiceReply lengthFirst = service.exchangeRaw(
            "POST /auth/login HTTP/1.1\r\nHost: zefo.test\r\nContent-Type: application/json\r\n"
            "Content-Length: " +
            QByteArray::number(login.size()) + "\r\n\r\n" + login);
        // Being told the credentials are wrong proves that the whole body reached the login
        // handler; a refusal by size would be 413.
        QCOMPARE(lengthFirst.status, 401);
        QCOMPARE(lengthFirst.error(), "invalid_credentials");
        // The size line is the body length in base 16, here 43 bytes as "2b", followed by a chunk
        // extension that the reader has to skip. The zero-size chunk then ends the body.
        const ServiceReply chunked = service.exchangeRaw(
            "POST /auth/login HTTP/1.1\r\nHost: zefo.test\r\nContent-Type: application/json\r\n"
            "Transfer-Encoding: chunked\r\n\r\n" +
            QByteArray::number(login.size(), 16) + ";note=1\r\n" + login + "\r\n0\r\n\r\n");
        QCOMPARE(chunked.status, 401);
        QCOMPARE(chunked.error(), "invalid_credentials");
    }

    void upgradesThatCannotBecomeASocket_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addRow("socket path, no key")
            << upgradeTo("/player/connect?ticket=t&device_id=d", kVersion);
        QTest::addRow("socket path, no version")
            << upgradeTo("/player/connect?ticket=t&device_id=d", kKey);
        // From here the handshake fields are complete and only the target is wrong, so the refusal
        // must come from the path.
        QTest::addRow("plain route") << upgradeTo("/auth/telegram/config", kKey + kVersion);
        QTest::addRow("unknown path") << upgradeTo("/nothing/here", kKey + kVersion);
    }

    void upgradesThatCannotBecomeASocket() {
        QFETCH(QByteArray, request);
        const ServiceReply reply = service.exchangeRaw(request);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.error(), "bad_request");
        QVERIFY(!reply.message().isEmpty());
        // A 101 inside what followed the refusal would mean that the upgrade had been carried on
        // after all.
        QVERIFY(!reply.body.contains("101 Switching Protocols"));
    }

    // Counterpart of the refused rows: the same socket path with both fields present. The ticket
    // was not obtained from the service, yet the handshake gets 101, so the status says nothing
    // about whether a ticket is valid.
    void aCompleteHandshakeStillUpgrades() {
        const QByteArray request =
            upgradeTo("/player/connect?ticket=t&device_id=d", kKey + kVersion);
        const ServiceReply reply = service.exchangeRaw(request, 2000);
        QCOMPARE(reply.status, 101);
        QCOMPARE(reply.headers.value("upgrade").toLower(), "websocket");
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ServiceRequestsTest)
#include "tst_service_requests.moc"
