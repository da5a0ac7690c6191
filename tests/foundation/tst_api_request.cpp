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

struct Outcome {
    QJsonValue value;
    std::exception_ptr failure;
};

// Runs one request to completion on the test's event loop.
Outcome run(ApiClient& client, const QString& path, RequestOptions options = {}) {
    Outcome outcome;
    bool done = false;
    [](ApiClient& client, QString path, RequestOptions options, Outcome& out,
       bool& done) -> QCoro::Task<> {
        try {
            out.value = co_await client.apiRequest(path, options);
        } catch (...) {
            out.failure = std::current_exception();
        }
        done = true;
    }(client, path, options, outcome, done);
    QTest::qWaitFor([&done] { return done; }, 5000);
    if (!done)
        outcome.failure = std::make_exception_ptr(std::runtime_error("request timed out"));
    return outcome;
}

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
    QNetworkAccessManager network_;
    std::unique_ptr<ApiClient> client_;

private Q_SLOTS:
    void init() {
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

        server_.answer(path.toUtf8(), {status, body});
        // The broadcast must arrive before the caller sees the error.
        int broadcastsBeforeFailure = -1;
        int heard = 0;
        connect(client_.get(), &ApiClient::accessChanged, this, [&heard] { ++heard; });
        RequestOptions options;
        options.token = token;
        Outcome outcome;
        bool done = false;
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
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);

        std::optional<ApiError> holder;
        const ApiError* error = failureAs<ApiError>(outcome, holder);
        QVERIFY(error);
        QCOMPARE(error->status(), status);
        QCOMPARE(error->code().has_value(), code.isValid());
        if (code.isValid())
            QCOMPARE(*error->code(), code.toString());
        QCOMPARE(error->message(), message);
        QCOMPARE(errorText(outcome.failure, QStringLiteral("fallback")), message);
        QCOMPARE(heard, broadcasts);
        QCOMPARE(broadcastsBeforeFailure, broadcasts);
    }

    void successReplies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");
        QTest::addRow("empty 200 is null") << 200 << QByteArray() << QJsonValue(QJsonValue::Null);
        QTest::addRow("204 is null") << 204 << QByteArray() << QJsonValue(QJsonValue::Null);
        QTest::addRow("object") << 200 << QByteArray(R"({"items":[]})")
                                << QJsonValue(QJsonObject{{"items", QJsonArray{}}});
        QTest::addRow("bare number") << 201 << QByteArray("42") << QJsonValue(42);
        QTest::addRow("bare text") << 200 << QByteArray(R"("ok")") << QJsonValue("ok");
    }
    void successReplies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        server_.answer("/thing", {status, body});
        const Outcome outcome = run(*client_, QStringLiteral("/thing"));
        QVERIFY(!outcome.failure);
        QCOMPARE(outcome.value, expected);
    }

    void bodyAndHeaders() {
        server_.answer("/library/likes", {200, "{}"});
        RequestOptions post;
        post.method = QStringLiteral("POST");
        post.body = QJsonObject{};
        post.token = QStringLiteral("secret");
        post.headers = {{QStringLiteral("Authorization"), QStringLiteral("overwritten")},
                        {QStringLiteral("X-Extra"), QStringLiteral("kept")}};
        QVERIFY(!run(*client_, QStringLiteral("/library/likes"), post).failure);
        QCOMPARE(server_.lastRequest().method, QByteArray("POST"));
        QCOMPARE(server_.lastRequest().body, QByteArray("{}"));
        QCOMPARE(server_.lastRequest().headers.value("content-type"),
                 QByteArray("application/json"));
        QCOMPARE(server_.lastRequest().headers.value("authorization"), QByteArray("Bearer secret"));
        QCOMPARE(server_.lastRequest().headers.value("x-extra"), QByteArray("kept"));

        RequestOptions bodyless;
        bodyless.method = QStringLiteral("DELETE");
        QVERIFY(!run(*client_, QStringLiteral("/library/likes"), bodyless).failure);
        QCOMPARE(server_.lastRequest().method, QByteArray("DELETE"));
        QVERIFY(!server_.lastRequest().hasBody);
        QVERIFY(!server_.lastRequest().headers.contains("content-type"));
        QVERIFY(!server_.lastRequest().headers.contains("authorization"));

        RequestOptions nullBody;
        nullBody.method = QStringLiteral("PUT");
        nullBody.body = QJsonValue(QJsonValue::Null);
        QVERIFY(!run(*client_, QStringLiteral("/library/likes"), nullBody).failure);
        QCOMPARE(server_.lastRequest().body, QByteArray("null"));
        QCOMPARE(server_.lastRequest().headers.value("content-type"),
                 QByteArray("application/json"));
    }

    void nonJsonReplyFailsWithSyntaxErrorAndNoBroadcast() {
        server_.answer("/auth/me", {502, "<html>Bad gateway</html>", "text/html"});
        QSignalSpy broadcasts(client_.get(), &ApiClient::accessChanged);
        RequestOptions options;
        options.token = QStringLiteral("tok");
        const Outcome outcome = run(*client_, QStringLiteral("/auth/me"), options);
        std::optional<JsonSyntaxError> holder;
        QVERIFY(failureAs<JsonSyntaxError>(outcome, holder));
        std::optional<ApiError> notApi;
        QVERIFY(!failureAs<ApiError>(outcome, notApi));
        QCOMPARE(broadcasts.count(), 0);
        QVERIFY(errorText(outcome.failure, QStringLiteral("fallback")).contains("JSON"));
    }

    void transportFailurePassesThrough() {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 port = closed.serverPort();
        closed.close();
        ApiClient client(ApiAddresses(QStringLiteral("http://127.0.0.1:%1").arg(port)), &network_);
        QSignalSpy broadcasts(&client, &ApiClient::accessChanged);
        RequestOptions options;
        options.token = QStringLiteral("tok");
        const Outcome outcome = run(client, QStringLiteral("/auth/me"), options);
        std::optional<TransportError> holder;
        QVERIFY(failureAs<TransportError>(outcome, holder));
        QVERIFY(!errorText(outcome.failure, QStringLiteral("fallback")).isEmpty());
        QCOMPARE(broadcasts.count(), 0);
    }

    void keepaliveRequestsFinishBeforeExit() {
        server_.answer("/player/session", {200, "{}"});
        RequestOptions options;
        options.method = QStringLiteral("PUT");
        options.body = QJsonObject{{"position", 12}};
        options.keepalive = true;
        const int before = server_.requestCount();
        client_->apiRequest(QStringLiteral("/player/session"), options);
        QCOMPARE(client_->pendingKeepaliveRequests(), 1);
        client_->finishKeepaliveRequests(std::chrono::milliseconds(2000));
        QCOMPARE(client_->pendingKeepaliveRequests(), 0);
        QCOMPARE(server_.requestCount(), before + 1);
        QCOMPARE(server_.lastRequest().body, QByteArray(R"({"position":12})"));
    }
};

QTEST_MAIN(TestApiRequest)
#include "tst_api_request.moc"
