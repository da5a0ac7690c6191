// The own profile and photo over the running service, and the profile page's choice between
// the own page and another listener's public page.
#include "CountingNetwork.h"
#include "ServiceFixture.h"
#include "api/ApiClient.h"
#include "profile/ProfileObject.h"
#include "profile/ProfileRoute.h"
#include "profile/ProfileStore.h"
#include "session/CredentialStore.h"
#include "session/SessionStore.h"
#include "shell/NavigationHistory.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {

// A real PNG of the given side, written into `dir`.
QString writePng(const QTemporaryDir& dir, const QString& name, int side, QColor colour) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    return image.save(path, "PNG") ? path : QString();
}

QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class ProfileTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    CountingNetwork* network = nullptr;
    ApiClient* api = nullptr;
    QTemporaryDir files;

    QString apiPath(const QString& path) const {
        return QUrl(api->addresses().apiUrl(path)).path();
    }
    QString idOf(const QString& token) {
        const QJsonValue id = service.get("/auth/me", token).at("id");
        return id.isDouble() ? QString::number(id.toInteger()) : id.toString();
    }
    bool settled(const ProfileStore& store) {
        return QTest::qWaitFor(
            [&] { return !store.state().isLoading && !store.state().isSavingAvatar; }, 10000);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        QVERIFY(files.isValid());
        network = new CountingNetwork;
        api = new ApiClient(ApiAddresses(service.origin()), network);
    }
    void cleanupTestCase() {
        delete api;
        delete network;
    }
    void cleanup() {
        network->refused.clear();
        network->counts.clear();
    }

    // Loads asked for while one runs share it: one request of each kind, both at once.
    void loadsShareOneRequestOfEach() {
        ProfileStore store(*api);
        const QString token = service.signInAs("listener");
        const QFuture<void> first = store.load(token);
        const QFuture<void> second = store.load(token);
        QVERIFY(store.state().isLoading);
        QVERIFY(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished(); }, 10000));
        QCOMPARE(network->count(apiPath("/user/profile")), 1);
        QCOMPARE(network->count(apiPath("/user/stats")), 1);
        QVERIFY(store.state().profile);
        QCOMPARE(store.state().profile->username, QStringLiteral("listener"));
        QCOMPARE(store.state().profile->id, idOf(token));
        QVERIFY(store.state().stats);
        QVERIFY(!store.state().error);
        QVERIFY(!store.state().isLoading);

        // Once it has finished, the next load asks again.
        store.load(token);
        QVERIFY(settled(store));
        QCOMPARE(network->count(apiPath("/user/profile")), 2);
    }

    // Only a failed profile is an error; failed statistics only leave the artists empty.
    void partialFailures_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("hasProfile");
        QTest::addColumn<bool>("hasStats");
        QTest::addColumn<bool>("isError");
        QTest::addRow("statistics") << "/user/stats" << true << false << false;
        QTest::addRow("profile") << "/user/profile" << false << true << true;
    }
    void partialFailures() {
        QFETCH(QString, refused);
        QFETCH(bool, hasProfile);
        QFETCH(bool, hasStats);
        QFETCH(bool, isError);
        network->refused.insert(apiPath(refused));
        ProfileStore store(*api);
        store.load(service.signInAs("listener"));
        QVERIFY(QTest::qWaitFor([&] { return !store.state().isLoading; }, 10000));
        QCOMPARE(store.state().profile.has_value(), hasProfile);
        QCOMPARE(store.state().stats.has_value(), hasStats);
        QCOMPARE(store.state().error.has_value(), isError);
        if (isError) {
            // No reply came: the listener reads the text in their own language.
            QCOMPARE(store.state().error->key, ProfileTexts::kLoadFailed);
            QVERIFY(store.state().error->message.isEmpty());
        }
    }

    // A real PNG becomes the photo the service serves; the same file picked again uploads
    // again; removing it leaves no photo.
    void photoUploadAndRemoval() {
        ProfileStore store(*api);
        const QString token = service.signInAs("kenji");
        store.load(token);
        QVERIFY(settled(store));
        const QString png = writePng(files, "face.png", 64, QColor(200, 40, 90));
        QVERIFY(!png.isEmpty());

        store.changeAvatar(token, png);
        QVERIFY(store.state().isSavingAvatar);
        QVERIFY(settled(store));
        QVERIFY2(!store.state().avatarErrorKey,
                 qPrintable(store.state().avatarErrorKey.value_or("")));
        const QString url = store.state().profile->avatarUrl.value_or(QString());
        QVERIFY(!url.isEmpty());
        const ServiceReply image = service.get(QUrl(api->addresses().resolveMediaUrl(url)).path());
        QCOMPARE(image.status, 200);
        QFile original(png);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(image.body, original.readAll());
        // Only the authorisation header went along: the service read the form.
        QCOMPARE(network->count(apiPath("/user/avatar")), 1);

        store.changeAvatar(token, png);
        QVERIFY(settled(store));
        QCOMPARE(network->count(apiPath("/user/avatar")), 2);
        QVERIFY(!store.state().avatarErrorKey);

        store.removeAvatar(token);
        QVERIFY(settled(store));
        QVERIFY(!store.state().avatarErrorKey);
        QVERIFY(!store.state().profile->avatarUrl);
        QVERIFY(service.get("/user/profile", token).at("avatar_url").isNull());
    }

    // The service's refusals come back as texts of the listener's language, never as the
    // service's own English message; the old photo stays, and a good retry clears the error.
    void refusedPhotosTellWhyInTheListenersLanguage_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addRow("3 MiB") << "big" << ProfileTexts::kTooLarge;
        QTest::addRow("not an image") << "text" << ProfileTexts::kWrongType;
        QTest::addRow("file gone") << "missing" << ProfileTexts::kUploadFailed;
    }
    void refusedPhotosTellWhyInTheListenersLanguage() {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QString path;
        if (file == "big") {
            // Random bytes do not compress: a PNG of them stays above the service's limit.
            QImage noise(1100, 1100, QImage::Format_RGB32);
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, quint32(qHash(x * 7919 + y)) | 0xff000000u);
            path = files.filePath("big.png");
            QVERIFY(noise.save(path, "PNG", 0));
            QVERIFY(QFileInfo(path).size() >= 3 * 1024 * 1024);
        } else if (file == "text") {
            path = writeBytes(files, "letter.png", "Dear listener, this is not a picture.\n");
        } else {
            path = files.filePath("nowhere.png");
        }
        ProfileStore store(*api);
        const QString token = service.signInAs("owl");
        store.load(token);
        QVERIFY(settled(store));
        const auto before = store.state().profile;

        store.changeAvatar(token, path);
        QVERIFY(settled(store));
        QCOMPARE(store.state().avatarErrorKey.value_or(QString()), key);
        QCOMPARE(store.state().profile, before);

        store.changeAvatar(token, writePng(files, "small.png", 16, Qt::darkCyan));
        QVERIFY(settled(store));
        QVERIFY(!store.state().avatarErrorKey);
        QVERIFY(store.state().profile->avatarUrl);
        store.removeAvatar(token);
        QVERIFY(settled(store));
    }

    // Signing out forgets the profile; a load still in flight then is dropped, and the next
    // account's load is its own.
    void clearDropsTheLeavingAccount() {
        ProfileStore store(*api);
        store.load(service.signInAs("listener"));
        store.clear();
        QVERIFY(!store.state().isLoading);
        const QString next = service.signInAs("kenji");
        store.load(next);
        QVERIFY(settled(store));
        QCOMPARE(store.state().profile->username, QStringLiteral("kenji"));
        QTest::qWait(100); // the dropped answers have arrived by now too
        QCOMPARE(store.state().profile->username, QStringLiteral("kenji"));
    }

    void ownOrPublic_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("own");
        QTest::addRow("no id") << ""
                               << "7"
                               << "7" << true;
        QTest::addRow("no id, nothing known") << ""
                                              << ""
                                              << "" << true;
        QTest::addRow("own id") << "7"
                                << "7"
                                << "" << true;
        QTest::addRow("own id, account not known yet") << "7"
                                                       << ""
                                                       << "7" << true;
        QTest::addRow("another id") << "8"
                                    << "7"
                                    << "7" << false;
        QTest::addRow("account wins over the loaded profile") << "8"
                                                              << "7"
                                                              << "8" << false;
        QTest::addRow("nothing known yet") << "7"
                                           << ""
                                           << "" << false;
    }
    void ownOrPublic() {
        QFETCH(QString, query);
        QFETCH(QString, signedIn);
        QFETCH(QString, loaded);
        QFETCH(bool, own);
        QCOMPARE(isOwnProfile(query, signedIn, loaded), own);
    }

    // The page: the own id shows the own page with the photo button; another id shows that
    // listener; switching ids while the first loads never shows the first on the second's
    // page; an unknown id is "User not found" with no artists.
    void profilePageFollowsTheRoute() {
        NavigationHistory history;
        MemoryCredentials credentials;
        SessionStore session(*api, credentials, nullptr, {}, std::nullopt);
        ProfileStore store(*api);
        session.login(QStringLiteral("listener@zefo.test"), service.demoPassword());
        QVERIFY(QTest::qWaitFor([&] { return session.state().user.has_value(); }, 10000));
        ProfileObject page(history, session, store, *api);
        const auto idle = [&] {
            return QTest::qWaitFor([&] { return !page.isLoading() && page.hasUser(); }, 10000);
        };

        history.route("/profile?id=" + signedInUserId(session.state()));
        QVERIFY(idle());
        QVERIFY(page.isOwn());
        QVERIFY(page.canChangeAvatar());
        QCOMPARE(page.userName(), QStringLiteral("listener"));
        QVERIFY(!page.topArtists().isEmpty()); // the demo listener has a history
        QVERIFY(page.topArtists().first().link.startsWith("/artist?"));

        // The second id is asked for while the first is on its way.
        const QString kenji = idOf(service.signInAs("kenji"));
        const QString owl = idOf(service.signInAs("owl"));
        history.route("/profile?id=" + kenji);
        QVERIFY(page.isLoading());
        QVERIFY(!page.isOwn());
        history.route("/profile?id=" + owl);
        QVERIFY(idle());
        QCOMPARE(page.userName(), QStringLiteral("night_owl"));
        QVERIFY(!page.canChangeAvatar());
        QTest::qWait(150); // kenji's answer has come and gone
        QCOMPARE(page.userName(), QStringLiteral("night_owl"));

        history.route("/profile?id=999999");
        QVERIFY(QTest::qWaitFor([&] { return !page.isLoading(); }, 10000));
        QVERIFY(page.hasError());
        QCOMPARE(page.errorKey(), ProfileTexts::kNotFound);
        QVERIFY(page.errorMessage().isEmpty());
        QVERIFY(page.topArtists().isEmpty());

        // Back on the own page (no id) the store's profile shows again.
        history.route("/profile");
        QVERIFY(idle());
        QVERIFY(page.isOwn());
        QVERIFY(!page.hasError());
        QCOMPARE(page.userName(), QStringLiteral("listener"));
    }
};

QTEST_MAIN(ProfileTest)
#include "ProfileTest.moc"
