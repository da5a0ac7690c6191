/*
 * Starts the service: crypto, options, database, routes, then the listening socket and the event
 * loop. Each step relies on the ones before it, and a failure ends the process with a non-zero
 * code before the loop starts.
 */
#include "core/Crypto.h"
#include "core/Http.h"
#include "core/RequestGate.h"
#include "core/Schema.h"
#include "core/ServiceContext.h"
#include "core/ServiceOptions.h"
#include "music/Music.h"
#include "routes/Routes.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zefo-service"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEFO_VERSION));
    // Must precede option parsing, which may draw a random demo password.
    if (!initCrypto()) {
        std::fputs("libsodium failed to initialise\n", stderr);
        return 1;
    }
    int exitCode = 0;
    const std::optional<ServiceOptions> options = parseServiceOptions(app.arguments(), exitCode);
    if (!options)
        return exitCode;

    ServiceContext context(*options);
    if (!context.open() || !createCoreSchema(context.db()) || !createMusicSchema(context.db()))
        return 1;
    // The schema steps run at every start, seeding only for a fresh database.
    if (context.isFresh()) {
        seedCore(context);
        seedMusic(context);
    }

    // Declared after `context`, so it is destroyed first and its handlers never outlive the
    // context they refer to.
    QHttpServer server;
    registerCoreRoutes(server, context);
    registerMusicRoutes(server, context);
    server.setMissingHandler(
        [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            jsonError(Status::NotFound, QStringLiteral("not_found"),
                      QStringLiteral("No such endpoint: %1").arg(request.url().path()))
                .write(std::move(responder));
        });

    auto* gate = new RequestGate(context.requestRules);
    const bool listening = gate->listen(options->host, options->port);
    // QHttpServer accepts only a server that is already listening, so bind() follows listen().
    server.bind(gate);
    // Read back from the socket, because port 0 lets the system choose.
    const quint16 port = listening ? gate->serverPort() : 0;
    if (port == 0) {
        std::fprintf(stderr, "cannot listen on %s:%u\n", qPrintable(options->host.toString()),
                     options->port);
        return 1;
    }
    // Set before the event loop runs, and so before any request is handled.
    context.setBoundPort(port);
    std::printf("listening on %s\n", qPrintable(options->listenUrl(port)));
    // Output to a pipe is buffered, so without the flush a parent process waiting for this line
    // might not see it.
    std::fflush(stdout);
    // A database that is not fresh was not seeded in this run, so a password drawn now would not
    // be that of its accounts.
    if (options->demoPasswordGenerated && context.isFresh()) {
        std::fprintf(stderr,
                     "note: ZEFO_DEMO_PASSWORD is not set; the demo accounts got the random "
                     "password %s\n",
                     qPrintable(options->demoPassword));
    }
    return QCoreApplication::exec();
}
