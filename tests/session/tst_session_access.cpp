// The account check and the access gate against the running service: start-up without the
// service, pending and banned accounts, refusals seen by other calls, and sign-out.
#include "SessionHarness.h"
#include "session/ScreenChoice.h"

#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {

ScreenChoice screenOf(const SessionStore& store) {
    return chooseScreen(QStringLiteral("/"), store.state());
}

QString stored(CredentialStore& credentials, const QString& key) {
    const CredentialRead read = QCoro::waitFor(credentials.read(key));
    return read.status == CredentialRead::Status::Found ? read.value : QString();
}

// A call that some other part of the client makes with the token.
void callWithToken(ApiClient& api, const QString& token) {
    [](ApiClient& api, QString token) -> QCoro::Task<> {
        // Named, not braced in the call: g++ 12 destroys a braced argument of an awaited
        // coroutine call twice.
        const RequestOptions options{.token = token};
        try {
            co_await api.apiRequest(QStringLiteral("/library/likes"), options);
        } catch (...) {
        }
    }(api, token);
}

QString userId(ServiceFixture& service, const QString& token) {
    return service.get("/auth/me", token).object().value("id").toString();
}

} // namespace

class TestSessionAccess : public QObject {
    Q_OBJECT

    ServiceFixture service_;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(service_.start(), qPrintable(service_.lastError())); }

    void restoreShowsTheScreenOfTheStatus_data() {
        QTest::addColumn<QString>("demo");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<GateKind::Value>("gate");
        QTest::addRow("active") << "listener"
                                << "main" << GateKind::Blank;
        QTest::addRow("pending") << "pending"
                                 << "gate" << GateKind::Pending;
        QTest::addRow("banned") << "banned"
                                << "gate" << GateKind::Banned;
    }
    void restoreShowsTheScreenOfTheStatus() {
        QFETCH(QString, demo);
        QFETCH(QString, screen);
        QFETCH(GateKind::Value, gate);
        SessionHarness h(service_.origin());
        const QString token = service_.signInAs(demo);
        QVERIFY(!token.isEmpty());
        auto store = h.makeStore(token);
        QCOMPARE(screenOf(*store).gateKind, GateKind::Loading);
        finish(store->restore());
        QCOMPARE(toText(screenOf(*store).screen), screen);
        QCOMPARE(screenOf(*store).gateKind, gate);
        QCOMPARE(store->state().user->value("username").toString(), demo);
    }

    // Start-up with a stored token while the service is down: "loading", then "offline" with
    // the transport's message; once the service is back, retry reaches the main layout.
    void offlineStartThenRetry() {
        QTemporaryDir data;
        const quint16 port = freePort();
        const QStringList args{"--data-dir", data.path(), "--port", QString::number(port)};
        ServiceFixture service;
        QVERIFY2(service.start(args), qPrintable(service.lastError()));
        const QString token = service.signInAs("listener");
        service.stop();

        SessionHarness h(service.origin());
        auto store = h.makeStore(token);
        QCOMPARE(screenOf(*store).gateKind, GateKind::Loading);
        finish(store->restore());
        QCOMPARE(screenOf(*store).gateKind, GateKind::Offline);
        QVERIFY2(store->state().sessionError->contains("refused", Qt::CaseInsensitive),
                 qPrintable(*store->state().sessionError));
        QCOMPARE(store->state().token, token); // not signed out

        QVERIFY2(service.start(args), qPrintable(service.lastError()));
        finish(store->restore());
        QCOMPARE(toText(screenOf(*store).screen), "main");
        QCOMPARE(store->state().sessionError, std::nullopt);
    }

    // A pending account becomes active: "check again" lets it in without a new sign-in.
    void pendingBecomesActive() {
        SessionHarness h(service_.origin());
        const QString token = service_.signInAs("pending");
        auto store = h.makeStore(token);
        finish(store->restore());
        QCOMPARE(screenOf(*store).gateKind, GateKind::Pending);
        const QString admin = service_.signInAs("admin");
        QCOMPARE(
            service_.put("/admin/users/" + userId(service_, token), {{"status", "active"}}, admin)
                .status,
            200);
        finish(store->restore());
        QCOMPARE(toText(screenOf(*store).screen), "main");
        QCOMPARE(store->state().token, token);
        // Back to pending for the other tests.
        service_.put("/admin/users/" + userId(service_, token), {{"status", "pending"}}, admin);
    }

    // A refusal seen by any call with the token re-reads the account (once, however many
    // refusals arrive together) and the gate follows.
    void refusalsReReadTheAccountOnce() {
        SessionHarness h(service_.origin());
        const QString token = service_.signIn("listener@zefo.test");
        auto store = h.makeStore(token);
        finish(store->restore());
        QCOMPARE(toText(screenOf(*store).screen), "main");

        const QString admin = service_.signInAs("admin");
        const QString id = userId(service_, token);
        QCOMPARE(service_.put("/admin/users/" + id, {{"status", "banned"}}, admin).status, 200);
        int checks = 0;
        h.network.onRequest = [&](const QString& path, QNetworkReply*) {
            checks += path == "/auth/me";
        };
        for (int i = 0; i < 3; ++i)
            callWithToken(h.api, token);
        QTRY_COMPARE(screenOf(*store).gateKind, GateKind::Banned);
        QTest::qWait(100);
        QCOMPARE(checks, 1);
        service_.put("/admin/users/" + id, {{"status", "active"}}, admin);
    }

    // Signing out from the banned gate forgets the token and shows the sign-in screen; no
    // service call is made.
    void signOutFromTheBannedGate() {
        SessionHarness h(service_.origin());
        const QString token = service_.signInAs("banned");
        QCoro::waitFor(h.credentials.write(kTokenCredential, token));
        auto store = h.makeStore();
        finish(store->loadStoredToken());
        finish(store->restore());
        QCOMPARE(screenOf(*store).gateKind, GateKind::Banned);
        int calls = 0;
        h.network.onRequest = [&](const QString&, QNetworkReply*) { ++calls; };
        bool signedOutHook = false;
        store->setAfterLogout([&] { signedOutHook = true; });
        finish(store->logout());
        QCOMPARE(calls, 0);
        QVERIFY(signedOutHook);
        QCOMPARE(toText(screenOf(*store).screen), "sign-in");
        QCOMPARE(store->state().user, std::nullopt);
        QCOMPARE(stored(h.credentials, kTokenCredential), QString());
    }

    // A token the service no longer knows signs out.
    void unknownTokenSignsOut() {
        SessionHarness h(service_.origin());
        QCoro::waitFor(h.credentials.write(kTokenCredential, "forgotten"));
        auto store = h.makeStore(QStringLiteral("forgotten"));
        finish(store->restore());
        QCOMPARE(store->state().token, std::nullopt);
        QCOMPARE(stored(h.credentials, kTokenCredential), QString());
    }

    // An answer about a token that was signed out meanwhile changes nothing.
    void lateAnswerForAnOldTokenIsDropped() {
        SessionHarness h(service_.origin());
        auto store = h.makeStore(QStringLiteral("forgotten"));
        h.network.onRequest = [&](const QString& path, QNetworkReply*) {
            if (path == "/auth/me")
                store->setState({.token = QStringLiteral("newer")});
        };
        finish(store->restore());
        QCOMPARE(store->state().token, "newer");
    }
};

QTEST_GUILESS_MAIN(TestSessionAccess)
#include "tst_session_access.moc"
