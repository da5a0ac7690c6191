// A listener's first minutes in the real program on the private desktop: signing in by
// e-mail against the running service (typed with the keyboard into the fields found in the
// accessibility tree), starting the wave and skipping to the next track, checked by what
// the window shows: the track title in the player bar. Audio plays into the desktop's sound
// server. Screenshots under <build>/session-screens.
#include "DesktopApp.h"
#include "ServiceFixture.h"

#include <QTest>

namespace {

constexpr int kTimeoutMs = 60000;

} // namespace

class TestE2eWaveJourney : public QObject {
    Q_OBJECT

    TestDesktop desktop_;
    AccessibleDriver& a11y_ = desktop_.a11y;
    ServiceFixture service_;

    // Clicks into a text field and types, as a listener does; the field, or null when it
    // never took the focus.
    AtspiNode typeInto(const DesktopApp& app, const QString& fieldKey, const QString& text) {
        const AtspiNode field = app.waitFor({"text", uiText(fieldKey)}, kTimeoutMs);
        if (field.isNull())
            return {};
        desktop_.screen.click(a11y_.extents(field).center());
        if (!a11y_.waitUntil([&] { return a11y_.hasState(field, AccessibleDriver::Focused); },
                             kTimeoutMs))
            return {};
        desktop_.screen.type(text);
        return field;
    }

    // The title in the player bar: the link inside its "open full screen" block.
    QString playerTitle(const DesktopApp& app) const {
        for (const AtspiNode& block : a11y_.findAll(app.root(), uiButton("player.expand"))) {
            const AtspiNode link = a11y_.find(block, {QStringLiteral("link"), QString()});
            if (!link.isNull())
                return a11y_.name(link);
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        if (const QString missing = desktop_.start(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY2(a11y_.connect(), qPrintable(a11y_.lastError()));
        QVERIFY2(service_.start(), qPrintable(service_.lastError()));
    }

    void signInByEmailStartTheWaveAndSkip() {
        DesktopApp app(a11y_, service_.origin(), QStringLiteral("/bin/true"));
        QVERIFY2(app.start(kTimeoutMs), qPrintable(app.report()));

        // Signing in: "other ways", "with e-mail", then the form.
        QVERIFY2(app.press(uiButton("auth.other_methods"), kTimeoutMs), qPrintable(app.report()));
        QVERIFY2(app.press(uiButton("auth.email_sign_in"), kTimeoutMs), qPrintable(app.report()));
        const QString email = QStringLiteral("listener@zefo.test");
        const AtspiNode emailField = typeInto(app, "auth.email", email);
        QVERIFY2(!emailField.isNull(), qPrintable(app.report()));
        QVERIFY2(a11y_.waitUntil([&] { return a11y_.text(emailField) == email; }, kTimeoutMs),
                 qPrintable(a11y_.text(emailField)));
        // A password field keeps its text from assistive technology: the sign-in tells.
        QVERIFY2(!typeInto(app, "auth.password", service_.demoPassword()).isNull(),
                 qPrintable(app.report()));
        QVERIFY(desktop_.shoot("journey-email-form"));
        QVERIFY2(app.press(uiButton("auth.sign_in"), kTimeoutMs), qPrintable(app.report()));

        // Signed in: the main layout, its credentials kept.
        QVERIFY2(app.press({"page tab", uiText("pages.overview.title")}, kTimeoutMs),
                 qPrintable(app.report()));
        QString token;
        QTRY_VERIFY_WITH_TIMEOUT(!(token = storedToken()).isEmpty(), kTimeoutMs);
        QCOMPARE(service_.get("/auth/me", token).object().value("username").toString(), "listener");

        // The wave button on the home screen starts the wave; the player bar shows its track.
        const AtspiNode wave = app.waitFor({"panel", uiText("pages.wave.title")}, kTimeoutMs);
        QVERIFY2(!wave.isNull(), qPrintable(app.report()));
        const AtspiNode play = a11y_.waitFor(wave, uiButton("actions.play"), kTimeoutMs);
        QVERIFY2(!play.isNull(), qPrintable(app.report()));
        QVERIFY(a11y_.press(play));
        QString first;
        QVERIFY2(a11y_.waitUntil([&] { return !(first = playerTitle(app)).isEmpty(); }, kTimeoutMs),
                 qPrintable(app.report()));
        // Playing: the wave button turned into "pause".
        QVERIFY2(!a11y_.waitFor(wave, uiButton("actions.pause"), kTimeoutMs).isNull(),
                 qPrintable(app.report()));
        QVERIFY(desktop_.shoot("journey-wave-playing"));

        // "Next track" in the player bar: another title.
        QVERIFY2(app.press(uiButton("player.next"), kTimeoutMs), qPrintable(app.report()));
        QString second;
        QVERIFY2(a11y_.waitUntil(
                     [&] {
                         second = playerTitle(app);
                         return !second.isEmpty() && second != first;
                     },
                     kTimeoutMs),
                 qPrintable(QStringLiteral("still '%1'\n").arg(first) + app.report()));
        QVERIFY(desktop_.shoot("journey-next-track"));
    }
};

QTEST_GUILESS_MAIN(TestE2eWaveJourney)
#include "tst_e2e_wave_journey.moc"
