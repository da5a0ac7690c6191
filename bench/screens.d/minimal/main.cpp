// The reference of bench/screens: the smallest Qt Quick page that fetches a screen's replies
// (the same requests the client makes for it), parses them and shows their tracks as plain
// rows; timed from the start of the requests to the first frame showing the rows.
//   minimal_screens <origin> <token> <screen>=[@]<path>[,<path>...]... [filter=<path>:<word>]
// Prints "open <screen> <ms>" for each, in order. With "@" the replies are fetched before the
// clock starts, for rows the program already holds (the likes it loaded at sign-in). With a filter, it then shows the rows of
// <path> and types <word> into a filter of them a letter at a time, printing "key filter <ms>"
// from each new text to the frame showing its rows. Then it quits.
#include "FirstFrame.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <cstdio>

using namespace screensbench;

namespace {

// The tracks of a reply, whichever of the service's list names holds them.
void appendRows(const QByteArray& body, QVariantList& rows) {
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    for (const char* key : {"items", "tracks", "top_tracks"}) {
        for (const QJsonValue& value : reply.value(QLatin1String(key)).toArray()) {
            const QJsonObject track = value.toObject();
            rows.append(QVariantMap{{QStringLiteral("title"), track.value("title").toString()},
                                    {QStringLiteral("artist"), track.value("artist").toString()}});
        }
    }
}

// The rows whose title or artist, lower-cased, contains `text`.
QVariantList filtered(const QVariantList& rows, const QString& text) {
    const QString needle = text.toLower();
    QVariantList shown;
    for (const QVariant& row : rows) {
        const QVariantMap fields = row.toMap();
        const QString haystack = fields.value(QStringLiteral("title")).toString() + ' ' +
                                 fields.value(QStringLiteral("artist")).toString();
        if (haystack.toLower().contains(needle))
            shown.append(row);
    }
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4)
        qFatal("usage: minimal_screens <origin> <token> <screen>=<path>[,<path>...]...");
    const QString origin = QString::fromLocal8Bit(argv[1]);
    const QByteArray bearer = "Bearer " + QByteArray(argv[2]);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/MinimalScreens/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    auto* list = window ? window->findChild<QQuickItem*>(QStringLiteral("list")) : nullptr;
    if (!list)
        return 1;
    QNetworkAccessManager network;
    gallery::settle(1000);
    for (int i = 3; i < argc; ++i) {
        const QString screen = QString::fromLocal8Bit(argv[i]);
        const auto fetched = [&](const QString& path) {
            QNetworkRequest request(QUrl(origin + path));
            request.setRawHeader("Authorization", bearer);
            QNetworkReply* reply = network.get(request);
            while (!reply->isFinished())
                gallery::turn(QEventLoop::WaitForMoreEvents, 20);
            QVariantList rows;
            appendRows(reply->readAll(), rows);
            reply->deleteLater();
            return rows;
        };
        if (screen.section('=', 1).startsWith('@')) {
            const QVariantList rows = fetched(screen.section('=', 1).mid(1));
            window->setProperty("rows", QVariantList());
            gallery::settle(300);
            QElapsedTimer start;
            start.start();
            window->setProperty("rows", rows);
            const double ms = msToFrameShowing(window, start, [&] { return showsFirstRow(list); });
            std::printf("open %s %.1f\n", qPrintable(screen.section('=', 0, 0)), ms);
            std::fflush(stdout);
            continue;
        }
        if (screen.startsWith(QLatin1String("filter="))) {
            const QString path = screen.section('=', 1).section(':', 0, 0);
            const QString word = screen.section(':', 1);
            const QVariantList all = fetched(path);
            window->setProperty("rows", all);
            gallery::settle(1000);
            for (int length = 1; length <= word.size(); ++length) {
                QElapsedTimer start;
                start.start();
                window->setProperty("rows", filtered(all, word.left(length)));
                const double ms = msToFrameShowing(window, start, [] { return true; });
                std::printf("key filter %.1f\n", ms);
                std::fflush(stdout);
                gallery::settle(100);
            }
            continue;
        }
        const QStringList paths = screen.section('=', 1).split(',');
        window->setProperty("rows", QVariantList());
        gallery::settle(300);
        QElapsedTimer start;
        start.start();
        QVariantList rows;
        int pending = int(paths.size());
        QList<QByteArray> bodies(paths.size());
        for (int p = 0; p < paths.size(); ++p) {
            QNetworkRequest request(QUrl(origin + paths[p]));
            request.setRawHeader("Authorization", bearer);
            QNetworkReply* reply = network.get(request);
            QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, p] {
                bodies[p] = reply->readAll();
                reply->deleteLater();
                if (--pending == 0) {
                    for (const QByteArray& body : bodies)
                        appendRows(body, rows);
                    window->setProperty("rows", rows);
                }
            });
        }
        const double ms = msToFrameShowing(window, start, [&] { return showsFirstRow(list); });
        if (ms < 0)
            qFatal("%s showed no rows", qPrintable(screen));
        std::printf("open %s %.1f\n", qPrintable(screen.section('=', 0, 0)), ms);
        std::fflush(stdout);
    }
    return 0;
}
