// Link parsing, the verifier and its challenge, the stored verifier record and the screen
// choice: the pure rules the sign-in flows stand on.
#include "session/AuthLink.h"
#include "session/BrowserVerifier.h"
#include "session/ScreenChoice.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace zefo;

namespace {
// Three runs of sixteen digits make 48, the length parseAuthLink accepts. The failing rows cut it
// to 47 or append one digit to reach 49, so both sides of the limit are tried from one value.
const QString kHex48 = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef");
}

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row. No slot here starts a service or leaves state behind, so each one can be run alone.
class TestSessionLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesAuthLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("code"); // empty: ignored
        const QString upper = kHex48.toUpper();
        QTest::addRow("48 digits") << "zefo://auth?code=" + kHex48 << kHex48;
        // The expected code is the upper-case text itself: the parser accepts both cases but must
        // hand the digits back unfolded.
        QTest::addRow("48 upper-case digits") << "zefo://auth?code=" + upper << upper;
        QTest::addRow("47 digits") << "zefo://auth?code=" + kHex48.left(47) << "";
        QTest::addRow("49 digits") << "zefo://auth?code=" + kHex48 + "0"
                                   << "";
        QTest::addRow("non-hex digit") << "zefo://auth?code=" + kHex48.left(47) + "g"
                                       << "";
        // Host and path play no part in the decision. These rows pass on the scheme and the code
        // alone, also when the link has no host at all.
        QTest::addRow("other host") << "zefo://login?code=" + kHex48 << kHex48;
        QTest::addRow("other path") << "zefo://auth/again/?code=" + kHex48 << kHex48;
        QTest::addRow("no host") << "zefo:auth?code=" + kHex48 << kHex48;
        QTest::addRow("upper-case scheme") << "ZEFO://auth?code=" + kHex48 << kHex48;
        // Only the first code parameter counts. A valid one followed by "zz" is taken, while "zz"
        // followed by a valid one yields nothing instead of falling through to the second.
        QTest::addRow("first code wins") << "zefo://auth?code=" + kHex48 + "&code=zz" << kHex48;
        QTest::addRow("bad first code") << "zefo://auth?code=zz&code=" + kHex48 << "";
        QTest::addRow("other scheme") << "https://auth?code=" + kHex48 << "";
        QTest::addRow("no code") << "zefo://auth?token=" + kHex48 << "";
        // Decoded, this is 46 digits, a NUL and an "a", which makes 48 characters. A check of
        // length alone would let it through, so each character has to be a hex digit too.
        QTest::addRow("encoded junk") << "zefo://auth?code=" + kHex48.left(46) + "%00a"
                                      << "";
        QTest::addRow("not a url") << "::::"
                                   << "";
        QTest::addRow("empty") << ""
                               << "";
    }
    void parsesAuthLinks() {
        QFETCH(QString, link);
        QFETCH(QString, code);
        // A link without a usable code gives no value, which becomes the empty string here and so
        // matches the empty column.
        QCOMPARE(parseAuthLink(link).value_or(QString()), code);
    }

    void buildsTheReturnLink() {
        QCOMPARE(authLink(kHex48), "zefo://auth?code=" + kHex48);
        // Builder and parser are held to one format: what authLink writes, parseAuthLink must read
        // back unchanged.
        QCOMPARE(parseAuthLink(authLink(kHex48)), kHex48);
    }

    void verifierIsSecretHexAndChallengeIsItsDigest() {
        const BrowserVerifier a = BrowserVerifier::create(5);
        // The same time goes into both calls, so the two verifiers can differ only if something
        // other than the time goes into them.
        const BrowserVerifier b = BrowserVerifier::create(5);
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(a.verifier).hasMatch());
        QVERIFY(a.verifier != b.verifier);
        QCOMPARE(a.createdAt, 5);
        // SHA-256 of the verifier's text, as the service checks it.
        QCOMPARE(challengeFor(QStringLiteral("0123456789abcdef").repeated(4)),
                 "a8ae6e6ee929abea3afcfc5258c8ccd6f85273e0d4626d26c7279f3250f77c8e");
    }

    void verifierLifetimeEndsAfterTenMinutes() {
        const BrowserVerifier v{QStringLiteral("ab"), 1000};
        // The limit is inclusive: created at 1000, the verifier is still fresh at 601000 and stale
        // at 601001.
        QVERIFY(v.isFresh(1000 + 600'000));
        QVERIFY(!v.isFresh(1000 + 600'001));
    }

    void readsTheStoredVerifier_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("verifier");
        using K = StoredVerifier::Kind;
        // Written by toJson and read back, so a change to the stored format that only one side
        // follows fails here.
        QTest::addRow("written form")
            << BrowserVerifier{"abc", 42}.toJson() << int(K::Valid) << "abc";
        // Well-formed JSON with a field of the wrong type is Invalid. Unreadable is kept for text
        // that does not parse as JSON at all, the empty text included.
        QTest::addRow("numeric verifier")
            << R"({"verifier":5,"createdAt":1})" << int(K::Invalid) << "";
        QTest::addRow("text createdAt")
            << R"({"verifier":"a","createdAt":"1"})" << int(K::Invalid) << "";
        QTest::addRow("array") << "[1,2]" << int(K::Invalid) << "";
        QTest::addRow("not json") << "{verifier" << int(K::Unreadable) << "";
        QTest::addRow("empty") << "" << int(K::Unreadable) << "";
    }
    void readsTheStoredVerifier() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, verifier);
        const StoredVerifier stored = parseStoredVerifier(text);
        QCOMPARE(int(stored.kind), kind);
        // A rejected record must not hand out what was read before the fault: the row with a text
        // createdAt holds the verifier "a" and still expects an empty one.
        QCOMPARE(stored.value.verifier, verifier);
    }

    void choosesTheScreen_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("status"); // empty: no user
        QTest::addColumn<bool>("sessionError");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<GateKind::Value>("gate");
        QTest::addColumn<bool>("reading"); // the stored token is still being read
        // The query is not part of the comparison, so the page is recognised with or without its
        // challenge.
        QTest::addRow("hand-off page, signed out")
            << "/app-login?challenge=x" << false << "" << false << "app-login" << GateKind::Blank
            << false;
        QTest::addRow("hand-off page, signed in")
            << "/app-login" << true << "active" << false << "app-login" << GateKind::Blank << false;
        QTest::addRow("no token") << "/" << false << "" << false << "sign-in" << GateKind::Blank
                                  << false;
        // With a token but no user yet, the session error decides: none means the check is still
        // running, any means the service could not be reached.
        QTest::addRow("token, checking")
            << "/" << true << "" << false << "gate" << GateKind::Loading << false;
        QTest::addRow("token, unreachable")
            << "/" << true << "" << true << "gate" << GateKind::Offline << false;
        QTest::addRow("pending") << "/" << true << "pending" << false << "gate" << GateKind::Pending
                                 << false;
        QTest::addRow("banned") << "/library" << true << "banned" << false << "gate"
                                << GateKind::Banned << false;
        QTest::addRow("unknown status")
            << "/" << true << "frozen" << false << "gate" << GateKind::OtherStatus << false;
        // Two rules in one row: the path must match whole and not as a prefix, and an active user
        // keeps the main screen even when a session error is set.
        QTest::addRow("active") << "/app-login-x" << true << "active" << true << "main"
                                << GateKind::Blank << false;
        QTest::addRow("reading the stored token")
            << "/" << false << "" << false << "gate" << GateKind::Blank << true;
        // Reading outranks a token and an active user, so the gate stays blank until the read
        // ends. The hand-off page in the next row outranks even that.
        QTest::addRow("reading, a token already there")
            << "/" << true << "active" << false << "gate" << GateKind::Blank << true;
        QTest::addRow("reading, hand-off page")
            << "/app-login" << false << "" << false << "app-login" << GateKind::Blank << true;
    }
    void choosesTheScreen() {
        QFETCH(QString, path);
        QFETCH(bool, token);
        QFETCH(QString, status);
        QFETCH(bool, sessionError);
        QFETCH(QString, screen);
        QFETCH(GateKind::Value, gate);
        QFETCH(bool, reading);
        SessionState state;
        state.readingStoredToken = reading;
        if (token)
            state.token = QStringLiteral("t");
        // An empty column leaves the user unset, which is a different case from a user whose
        // status is unknown.
        if (!status.isEmpty())
            state.user = QJsonObject{{"status", status}};
        if (sessionError)
            state.sessionError = QStringLiteral("down");
        const ScreenChoice choice = chooseScreen(path, state);
        QCOMPARE(toText(choice.screen), screen);
        // Checked for rows without a gate as well: there the kind has to stay Blank.
        QCOMPARE(choice.gateKind, gate);
    }
};

QTEST_GUILESS_MAIN(TestSessionLinks)
#include "tst_session_links.moc"
