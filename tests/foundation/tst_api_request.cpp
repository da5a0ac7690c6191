/*
 * Runs ApiClient against a real HTTP server on the loopback interface and checks what a caller
 * gets back: parsed values, raw bodies, typed errors and accessChanged broadcasts. Each test
 * registers a reply on the server, sends a request through a helper that waits for the coroutine
 * to end, then inspects the outcome and often the request the server recorded. Client and server
 * share one thread, so a request can progress only while the event loop runs.
 */
#include "LoopbackHttpServer.h"
#include "api/ApiClient.h"
#include "api/ApiError.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace zefo;

namespace {

// How a request ended. A null failure means success; look at it before value, because a default
// QJsonValue is null and would look the same as a successful empty reply.
template <class Value> struct Settled {
    Value value;
    std::exception_ptr failure;
};
using Outcome = Settled<QJsonValue>;

// Runs one request to completion on the test's event loop.
template <class Value> Settled<Value> settle(QCoro::Task<Value> request) {
    Settled<Value> outcome;
    bool done = false;
    // The lambda captures nothing and takes everything as parameters: parameters are kept in the
    // coroutine's frame, while captures would vanish with the temporary lambda at its first
    // suspension.
    [](QCoro::Task<Value> request, Settled<Value>& out, bool& done) -> QCoro::Task<> {
        try {
            out.value = co_await std::move(request);
        } catch (...) {
            out.failure = std::current_exception();
        }
        done = true;
    }(std::move(request), outcome, done);
    // Processes events for up to 5 seconds, which also lets the server in this thread answer.
    QTest::qWaitFor([&done] { return done; }, 5000);
    // A timeout is stored as a runtime_error, so describe() calls it "other" and failureAs() finds
    // no match for the client's own error types.
    if (!done)
        outcome.failure = std::make_exception_ptr(std::runtime_error("request timed out"));
    return outcome;
}

// The parsed form of a request: the JSON value on success, or the exception it ended with.
Outcome run(ApiClient& client, const QString& path, RequestOptions options = {}) {
    return settle(client.apiRequest(path, std::move(options)));
}

struct BodyOutcome {
    Settled<QByteArray> reply;
    int broadcasts = 0;
};

// The unparsed-body form of a request, counting the broadcasts heard on the way.
BodyOutcome runForBody(ApiClient& client, const QString& path, RequestOptions options = {}) {
    BodyOutcome outcome;
    // Connected before the request starts, so a broadcast sent while it runs is counted.
    const QMetaObject::Connection heard =
        QObject::connect(&client, &ApiClient::accessChanged, [&outcome] { ++outcome.broadcasts; });
    outcome.reply = settle(client.apiRequestBody(path, std::move(options)));
    // The client lives on after this call, while the slot refers to the local outcome, so the
    // connection must end here.
    QObject::disconnect(heard);
    return outcome;
}

// What a failure is, as far as a caller can tell: its kind and, for ApiError, its fields.
QString describe(const std::exception_ptr& failure) {
    // Two failures count as equal when these texts match, since exception pointers cannot be
    // compared by content.
    if (!failure)
        return QStringLiteral("success");
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError& e) {
        return QStringLiteral("ApiError %1 %2 %3")
            .arg(e.status())
            .arg(e.code().value_or(QStringLiteral("<none>")), e.message());
    } catch (const JsonSyntaxError& e) {
        return QStringLiteral("JsonSyntaxError ") + QString::fromUtf8(e.what());
    } catch (const TransportError&) {
        // Only the kind is reported here, leaving out the message text.
        return QStringLiteral("TransportError");
    } catch (...) {
        return QStringLiteral("other");
    }
}

// Returns the failure as an E, or null after a success or another kind of error. The exception is
// copied into the caller's holder, so the pointer stays valid after the catch block, for as long
// as the holder keeps it.
template <class E> const E* failureAs(const Outcome& outcome, std::optional<E>& holder) {
    try {
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    } catch (const E& e) {
        holder.emplace(e);
        return &*holder;
    } catch (...) {
    }
    return nullptr;
}

} // namespace

class TestApiRequest : public QObject {
    Q_OBJECT

    LoopbackHttpServer server_;
    // Declared before client_, so it is destroyed after the client that uses it.
    QNetworkAccessManager network_;
    std::unique_ptr<ApiClient> client_;

private Q_SLOTS:
    void init() {
        // QTest calls this before each test function and each data row, so connections to an old
        // client's signals do not carry over. The server stays the same, along with its registered
        // replies and request count.
        client_ = std::make_unique<ApiClient>(ApiAddresses(server_.origin()), &network_);
    }

    void refusalsBecomeApiErrors_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("broadcasts");

        // The broadcasts column is 1 for a 401, or a 403 with a banned or pending account, when
        // the request carried a token. Rows without a token, or with another status or code,
        // expect 0.
        QTest::addRow("401 with token")
            << 401 << QByteArray(R"({"error":"unauthorized","message":"Войдите снова"})") << "tok"
            << "/auth/me" << QVariant("unauthorized") << "Войдите снова" << 1;
        QTest::addRow("403 banned with token")
            << 403 << QByteArray(R"({"error":"account_banned","message":"Заблокирован"})") << "tok"
            << "/library/likes" << QVariant("account_banned") << "Заблокирован" << 1;
        QTest::addRow("403 pending with token")
            << 403 << QByteArray(R"({"error":"account_pending","message":"Ждите"})") << "tok"
            << "/library/likes" << QVariant("account_pending") << "Ждите" << 1;
        QTest::addRow("403 banned without token")
            << 403 << QByteArray(R"({"error":"account_banned","message":"Заблокирован"})") << ""
            << "/library/likes" << QVariant("account_banned") << "Заблокирован" << 0;
        // The body has no message, so the expected text is built from the path and the status.
        QTest::addRow("401 without token") << 401 << QByteArray(R"({"error":"unauthorized"})") << ""
                                           << "/auth/me" << QVariant("unauthorized")
                                           << "Запрос /auth/me завершился с кодом 401" << 0;
        QTest::addRow("403 other code with token")
            << 403 << QByteArray(R"({"error":"forbidden","message":"Нет доступа"})") << "tok"
            << "/admin/users" << QVariant("forbidden") << "Нет доступа" << 0;
        QTest::addRow("404 empty body keeps the query in the fallback")
            << 404 << QByteArray() << "tok"
            << "/catalog/tracks?limit=5" << QVariant()
            << "Запрос /catalog/tracks?limit=5 завершился с кодом 404" << 0;
        // Neither field is text: the number gives no code, and the object gives way to the
        // fallback message.
        QTest::addRow("500 with a non-text message")
            << 500 << QByteArray(R"({"error":42,"message":{"x":1}})") << "tok"
            << "/wave/next" << QVariant() << "Запрос /wave/next завершился с кодом 500" << 0;
    }
    void refusalsBecomeApiErrors() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        QFETCH(QString, path);
        QFETCH(QVariant, code);
        QFETCH(QString, message);
        QFETCH(int, broadcasts);

        // Registered under the path with its query, because the server matches the whole target.
        server_.answer(path.toUtf8(), {status, body});
        // The broadcast must arrive before the caller sees the error.
        int broadcastsBeforeFailure = -1;
        // Counts the broadcasts so far; the catch block below copies it at the moment the error
        // arrives. The starting -1 of the copy shows that no error was caught.
        int heard = 0;
        connect(client_.get(), &ApiClient::accessChanged, this, [&heard] { ++heard; });
        RequestOptions options;
        options.token = token;
        Outcome outcome;
        bool done = false;
        // Written out here instead of calling run(), because the count must be read inside the
        // catch block, before control returns to the event loop.
        [](ApiClient& c, QString p, RequestOptions o, Outcome& out, bool& done, int& heard,
           int& before) -> QCoro::Task<> {
            try {
                out.value = co_await c.apiRequest(p, o);
            } catch (...) {
                before = heard;
                out.failure = std::current_exception();
            }
            done = true;
        }(*client_, path, options, outcome, done, heard, broadcastsBeforeFailure);
        // Runs the event loop until the coroutine ends; on a timeout the test function returns at
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);

        std::optional<ApiError> holder;
        const ApiError* error = failureAs<ApiError>(outcome, holder);
        QVERIFY(error);
        QCOMPARE(error->status(), status);
        // Compares presence before content, so a missing code is never dereferenced.
        QCOMPARE(error->code().has_value(), code.isValid());
        if (code.isValid())
            QCOMPARE(*error->code(), code.toString());
        QCOMPARE(error->message(), message);
        QCOMPARE(errorText(outcome.failure, QStringLiteral("fallback")), message);
        QCOMPARE(heard, broadcasts);
        // For the 401 with a token both counts are 1. A broadcast sent after the error would still
        // bring heard to 1, but leave this copy at 0.
        QCOMPARE(broadcastsBeforeFailure, broadcasts);
    }

    void successReplies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");
        // An empty body is not a syntax error: it gives JSON null, with status 200 as well as 204.
        QTest::addRow("empty 200 is null") << 200 << QByteArray() << QJsonValue(QJsonValue::Null);
        QTest::addRow("204 is null") << 204 << QByteArray() << QJsonValue(QJsonValue::Null);
        QTest::addRow("object") << 200 << QByteArray(R"({"items":[]})")
                                << QJsonValue(QJsonObject{{"items", QJsonArray{}}});
        // A JSON reply need not be an object or array; a lone number or string must parse too.
        QTest::addRow("bare number") << 201 << QByteArray("42") << QJsonValue(42);
        QTest::addRow("bare text") << 200 << QByteArray(R"("ok")") << QJsonValue("ok");
    }
    void successReplies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        server_.answer("/thing", {status, body});
        const Outcome outcome = run(*client_, QStringLiteral("/thing"));
        // Checked before the value, which is also null after a failure and would match the rows
        // expecting null.
        QVERIFY(!outcome.failure);
        QCOMPARE(outcome.value, expected);
    }

    // The unparsed-body form fails exactly where the parsed form fails, with the same error and
    // broadcasts; a success hands back the body as served, empty included.
    void bodyRepliesFollowTheSameRules_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token");
        QTest::addRow("success") << 200 << QByteArray(R"({"items":[{"id":"t1"}]})") << "tok";
        QTest::addRow("empty success") << 204 << QByteArray() << "tok";
        QTest::addRow("401 with token")
            << 401 << QByteArray(R"({"error":"unauthorized","message":"Войдите снова"})") << "tok";
        QTest::addRow("403 pending with token")
            << 403 << QByteArray(R"({"error":"account_pending","message":"Ждите"})") << "tok";
        QTest::addRow("403 banned without token")
            << 403 << QByteArray(R"({"error":"account_banned"})") << "";
        QTest::addRow("404 empty body") << 404 << QByteArray() << "tok";
        // The two rows with bodies that are not JSON name no expected error; the test only
        // requires both forms to fail alike.
        QTest::addRow("502 not JSON") << 502 << QByteArray("<html>Bad gateway</html>") << "tok";
        QTest::addRow("401 not JSON") << 401 << QByteArray("denied") << "tok";
    }
    void bodyRepliesFollowTheSameRules() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        const QString path = QStringLiteral("/library/likes?x=1");
        server_.answer(path.toUtf8(), {status, body});
        RequestOptions options;
        options.token = token;

        // The same request is sent twice, once in each form, and the broadcasts of each are
        // counted separately.
        int parsedBroadcasts = 0;
        const QMetaObject::Connection heard =
            connect(client_.get(), &ApiClient::accessChanged, this, [&] { ++parsedBroadcasts; });
        const Outcome parsed = run(*client_, path, options);
        // Disconnected before the second request, or its broadcasts would be added to the first
        // count.
        disconnect(heard);
        const BodyOutcome raw = runForBody(*client_, path, options);

        QCOMPARE(describe(raw.reply.failure), describe(parsed.failure));
        QCOMPARE(raw.broadcasts, parsedBroadcasts);
        // On success the bytes must equal what the server was given, so the 204 row expects an
        // empty array.
        if (!raw.reply.failure)
            QCOMPARE(raw.reply.value, body);
    }

    // Parsing a success body is the caller's part in the unparsed form.
    void bodyOfASuccessComesUnparsed() {
        // The body is deliberately broken JSON, so a success shows that nothing tried to parse it.
        server_.answer("/library/likes", {200, "{not json"});
        const BodyOutcome outcome = runForBody(*client_, QStringLiteral("/library/likes"));
        QVERIFY(!outcome.reply.failure);
        QCOMPARE(outcome.reply.value, QByteArray("{not json"));
    }

    void bodyAndHeaders() {
        server_.answer("/library/likes", {200, "{}"});
        RequestOptions post;
        post.method = QStringLiteral("POST");
        // An empty object is still a body: it is sent as the two bytes {} and brings a JSON
        // content type.
        post.body = QJsonObject{};
        post.token = QStringLiteral("secret");
        // The token takes precedence over an Authorization header passed by the caller, while
        // unrelated headers go through.
        post.headers = {{QStringLiteral("Authorization"), QStringLiteral("overwritten")},
                        {QStringLiteral("X-Extra"), QStringLiteral("kept")}};
        QVERIFY(!run(*client_, QStringLiteral("/library/likes"), post).failure);
        QCOMPARE(server_.lastRequest().method, QByteArray("POST"));
        QCOMPARE(server_.lastRequest().body, QByteArray("{}"));
        QCOMPARE(server_.lastRequest().headers.value("content-type"),
                 QByteArray("application/json"));
        QCOMPARE(server_.lastRequest().headers.value("authorization"), QByteArray("Bearer secret"));
        QCOMPARE(server_.lastRequest().headers.value("x-extra"), QByteArray("kept"));

        // With neither body nor token set, the request must carry no content type and no
        // authorization header.
        RequestOptions bodyless;
        bodyless.method = QStringLiteral("DELETE");
        QVERIFY(!run(*client_, QStringLiteral("/library/likes"), bodyless).failure);
        QCOMPARE(server_.lastRequest().method, QByteArray("DELETE"));
        QVERIFY(!server_.lastRequest().hasBody);
        QVERIFY(!server_.lastRequest().headers.contains("content-type"));
        QVERIFY(!server_.lastRequest().headers.contains("authorization"));

        RequestOptions nullBody;
        nullBody.method = QStringLiteral("PUT");
        // A JSON null differs from an unset body: it is sent as the four characters null, with the
        // content type.
        nullBody.body = QJsonValue(QJsonValue::Null);
        QVERIFY(!run(*client_, QStringLiteral("/library/likes"), nullBody).failure);
        QCOMPARE(server_.lastRequest().body, QByteArray("null"));
        QCOMPARE(server_.lastRequest().headers.value("content-type"),
                 QByteArray("application/json"));
    }

    void nonJsonReplyFailsWithSyntaxErrorAndNoBroadcast() {
        // The third field replaces the default JSON content type of the reply.
        server_.answer("/auth/me", {502, "<html>Bad gateway</html>", "text/html"});
        QSignalSpy broadcasts(client_.get(), &ApiClient::accessChanged);
        RequestOptions options;
        options.token = QStringLiteral("tok");
        const Outcome outcome = run(*client_, QStringLiteral("/auth/me"), options);
        std::optional<JsonSyntaxError> holder;
        // An unreadable body decides the kind of error even for a 502: the caller gets a syntax
        // error and not an ApiError with the status.
        QVERIFY(failureAs<JsonSyntaxError>(outcome, holder));
        std::optional<ApiError> notApi;
        QVERIFY(!failureAs<ApiError>(outcome, notApi));
        QCOMPARE(broadcasts.count(), 0);
        QVERIFY(errorText(outcome.failure, QStringLiteral("fallback")).contains("JSON"));
    }

    void transportFailurePassesThrough() {
        // Listening and closing again yields a port number that was free a moment ago, where a
        // connection should find no server.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 port = closed.serverPort();
        closed.close();
        // A separate client is needed because client_ points at the running server.
        ApiClient client(ApiAddresses(QStringLiteral("http://127.0.0.1:%1").arg(port)), &network_);
        QSignalSpy broadcasts(&client, &ApiClient::accessChanged);
        RequestOptions options;
        options.token = QStringLiteral("tok");
        const Outcome outcome = run(client, QStringLiteral("/auth/me"), options);
        std::optional<TransportError> holder;
        QVERIFY(failureAs<TransportError>(outcome, holder));
        QVERIFY(!errorText(outcome.failure, QStringLiteral("fallback")).isEmpty());
        // The token is set, yet failing to reach the service is no verdict on the account, so
        // nothing is broadcast.
        QCOMPARE(broadcasts.count(), 0);
    }

    void keepaliveRequestsFinishBeforeExit() {
        server_.answer("/player/session", {200, "{}"});
        RequestOptions options;
        options.method = QStringLiteral("PUT");
        options.body = QJsonObject{{"position", 12}};
        options.keepalive = true;
        // The server's count carries over between tests, so the check below uses the difference.
        const int before = server_.requestCount();
        // The task is not awaited: the request must already be registered as pending when the call
        // returns, as the next check requires.
        client_->apiRequest(QStringLiteral("/player/session"), options);
        QCOMPARE(client_->pendingKeepaliveRequests(), 1);
        // The server shares this thread, so it can reply only if events are processed during this
        // call.
        client_->finishKeepaliveRequests(std::chrono::milliseconds(2000));
        QCOMPARE(client_->pendingKeepaliveRequests(), 0);
        QCOMPARE(server_.requestCount(), before + 1);
        QCOMPARE(server_.lastRequest().body, QByteArray(R"({"position":12})"));
    }
};

// Creates the application object that network access and the waits on the event loop rely on.
QTEST_MAIN(TestApiRequest)
#include "tst_api_request.moc"
