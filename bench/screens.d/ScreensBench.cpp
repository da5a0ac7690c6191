// The program of bench/screens: the whole client signed in to the service, opening the search
// results, an album, an artist, a playlist and the library's liked tab afresh (through the
// overview), each timed to the first frame showing rows: for a page from the moment the old page
// has left (the 0.2 s leave before a new page enters is the design's; the page's data and build
// start at the route change), for search from the start of its run (after the field's quiet time).
//   zefo_screens_bench <password> <query> <album id> <artist id> <playlist id> <openings>
// Prints "open <screen> <ms>" for the first opening of each, "key filter <ms>" for each letter
// of <query> typed into the liked tab's filter, then "pause first" and waits for
// a line on standard input (memory is read then), then makes <openings> more round-robin,
// printing "again <screen> <ms>", then "pause after" and waits again.
#include "FirstFrame.h"
#include "GalleryLoop.h"
#include "WholeClientWindow.h"
#include "library/LibraryObject.h"
#include "search/SearchObject.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>
#include <cstdio>
#include <iostream>
#include <string>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;
using namespace screensbench;

namespace {

// When the page host's old page has gone (it then awaits the new page's entry).
class LeaveWatch : public QObject {
    Q_OBJECT
public:
    LeaveWatch(QObject* host, const QElapsedTimer& clock)
        : host_(host)
        , clock_(clock) {
        const QMetaObject* meta = host->metaObject();
        const QMetaMethod notify =
            meta->property(meta->indexOfProperty("awaitingEntry")).notifySignal();
        connect(host, notify, this, metaObject()->method(metaObject()->indexOfSlot("changed()")));
    }
    double at = 0;

private Q_SLOTS:
    void changed() {
        if (at == 0 && host_->property("awaitingEntry").toBool())
            at = double(clock_.nsecsElapsed()) / 1e6;
    }

private:
    QObject* host_;
    const QElapsedTimer& clock_;
};

struct Opening {
    const char* name;
    QString address; // empty for search
    QString list;    // the track list's object name, or the search group's
};

class Bench {
public:
    Bench(ClientApp& client, QQuickWindow& window, QString query)
        : client_(client)
        , window_(window)
        , query_(std::move(query)) {}

    // Milliseconds to the first frame with rows, -1 when none came.
    double open(const Opening& screen) {
        client_.shell().history().route(QStringLiteral("/overview"));
        gallery::settle(300);
        list_ = nullptr;
        const auto shown = [&] { return showsFirstRow(trackList(screen)); };
        if (!screen.address.isEmpty()) {
            // The old page leaves before the new one enters; that wait is the design's, and
            // the time counted starts when the old page is gone.
            QObject* host = findItem(window_.contentItem(), [](QQuickItem* item) {
                return item->objectName() == QLatin1String("pageHost");
            });
            if (!host)
                qFatal("no page host");
            QElapsedTimer start;
            LeaveWatch leave(host, start);
            start.start();
            client_.shell().history().route(screen.address);
            const double ms = msToFrameShowing(&window_, start, shown);
            const double left = leave.at;
            std::fprintf(stderr, "%s: old page gone after %.1f ms, rows %.1f ms later\n",
                         screen.name, left, ms - left);
            return ms < 0 ? ms : ms - left;
        }
        client_.shell().history().route(QStringLiteral("/search"));
        gallery::settle(300);
        SearchObject& search = client_.music().searchView();
        QElapsedTimer start;
        double answered = -1;
        const auto answer = QObject::connect(&search, &SearchObject::resultsChanged, [&] {
            if (!search.searching() && answered < 0)
                answered = double(start.nsecsElapsed()) / 1e6;
        });
        start.start();
        search.setQuery(query_);
        const double ms = msToFrameShowing(&window_, start, shown);
        QObject::disconnect(answer);
        std::fprintf(stderr, "search: answer in after %.1f ms, frame %.1f ms later\n",
                     answered - SearchObject::kQuietMs, ms - answered);
        // The run starts after the field's quiet time; the time before it is the user's.
        return ms < 0 ? ms : ms - SearchObject::kQuietMs;
    }

    // Types `word` into the liked tab's filter a letter at a time: for each keystroke the
    // milliseconds from the new text to the frame that shows its rows.
    QList<double> typeFilter(const QString& word) {
        client_.shell().history().route(QStringLiteral("/library"));
        const Opening liked{"library", QStringLiteral("/library"), QStringLiteral("likedRows")};
        list_ = nullptr;
        if (!gallery::waitFor([&] { return showsFirstRow(trackList(liked)); }, 30000))
            qFatal("the liked rows did not show");
        gallery::settle(1000);
        LibraryObject& library = client_.pages().library();
        QList<double> keystrokes;
        for (int length = 1; length <= word.size(); ++length) {
            QElapsedTimer start;
            start.start();
            library.setFilter(word.left(length));
            keystrokes << msToFrameShowing(&window_, start, [] { return true; });
            gallery::settle(100);
        }
        library.setFilter(QString());
        gallery::settle(300);
        return keystrokes;
    }

private:
    QQuickItem* trackList(const Opening& screen) {
        if (list_ && list_->isVisible())
            return list_;
        QQuickItem* named = findItem(window_.contentItem(), [&](QQuickItem* item) {
            return item->objectName() == screen.list && item->isVisible();
        });
        list_ = findItem(named, [](QQuickItem* item) { return item->inherits("QQuickListView"); });
        return list_;
    }

    ClientApp& client_;
    QQuickWindow& window_;
    QString query_;
    QPointer<QQuickItem> list_;
};

void pause(const char* what) {
    std::printf("pause %s\n", what);
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    // Number parsing in the audio engine expects the C locale.
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 7)
        qFatal("usage: zefo_screens_bench <password> <query> <album> <artist> <playlist> <n>");
    const QString password = QString::fromLocal8Bit(argv[1]);
    const QList<Opening> screens{
        {"search", QString(), QStringLiteral("trackGroup")},
        {"album", QStringLiteral("/album?id=") + QString::fromLocal8Bit(argv[3]),
         QStringLiteral("albumTracks")},
        {"artist", QStringLiteral("/artist?id=") + QString::fromLocal8Bit(argv[4]),
         QStringLiteral("artistTracks")},
        {"playlist", QStringLiteral("/playlist?id=") + QString::fromLocal8Bit(argv[5]),
         QStringLiteral("playlistTracks")},
        {"library", QStringLiteral("/library"), QStringLiteral("likedRows")},
    };
    const int openings = std::atoi(argv[6]);

    WholeClientWindow scene(QSize(1280, 800));
    ClientApp& client = scene.client;
    QQuickWindow* window = scene.window;
    scene.signIn(password);
    gallery::settle(1500); // the overview's first load and covers are not counted

    Bench bench(client, *window, QString::fromLocal8Bit(argv[2]));
    const auto run = [&](const Opening& screen, const char* label) {
        const double ms = bench.open(screen);
        if (ms < 0)
            qFatal("%s showed no rows", screen.name);
        std::printf("%s %s %.1f\n", label, screen.name, ms);
        std::fflush(stdout);
    };
    for (const Opening& screen : screens)
        run(screen, "open");
    for (const double ms : bench.typeFilter(QString::fromLocal8Bit(argv[2]))) {
        std::printf("key filter %.1f\n", ms);
        std::fflush(stdout);
    }
    gallery::settle(1000); // covers of the last page land before memory is read
    pause("first");
    for (int i = 0; i < openings; ++i)
        run(screens[i % screens.size()], "again");
    gallery::settle(1000);
    pause("after");
    return 0;
}

#include "ScreensBench.moc"
