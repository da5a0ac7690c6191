/*
 * Turns the command line and the environment into one ServiceOptions value and builds the URLs
 * that the service prints or hands out. parseServiceOptions declares the options, parses the
 * arguments, then checks and copies them group by group into a local ServiceOptions, which is
 * returned only when every check has passed. The first failing check writes one line to stderr and
 * ends the parsing with an exit code. The URL methods take the port as an argument because the
 * configured one may be 0, so they can be used only once the socket is bound.
 */
#include "core/ServiceOptions.h"

#include "core/Crypto.h"

#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QTextStream>

namespace {

// Describes one integer option for the range-checking loop in parseServiceOptions. `target` points
// into the ServiceOptions being filled, so an entry must not outlive it. Both bounds are
// inclusive.
struct IntOption {
    const char* name;
    int* target;
    int min;
    int max;
};

// An unset variable yields an empty string, so callers testing with isEmpty() treat unset and
// set-but-empty alike.
QString env(const char* name) {
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

} // namespace

QString ServiceOptions::origin(quint16 boundPort) const {
    if (!publicOrigin.isEmpty())
        return publicOrigin.endsWith(QLatin1Char('/')) ? publicOrigin.chopped(1) : publicOrigin;
    return listenUrl(boundPort);
}

// Builds a URL that can be opened on this machine, which is not always the literal listening
// address.
QString ServiceOptions::listenUrl(quint16 boundPort) const {
    QString hostText = host.toString();
    // A wildcard address means "every interface" and is no destination to connect to, so the IPv4
    // loopback address stands in for it.
    if (host == QHostAddress::Any || host == QHostAddress::AnyIPv4)
        hostText = QStringLiteral("127.0.0.1");
    if (host.protocol() == QAbstractSocket::IPv6Protocol)
        hostText = QLatin1Char('[') + hostText + QLatin1Char(']');
    return QStringLiteral("http://%1:%2").arg(hostText).arg(boundPort);
}

// `exitCode` is written only when nullopt is returned: 0 after help, 2 after an error. On success
// it keeps the caller's value.
std::optional<ServiceOptions> parseServiceOptions(const QStringList& arguments, int& exitCode) {
    ServiceOptions o;
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Substitute Zefo service: the HTTP JSON API, the player WebSocket, media, the sign-in "
        "pages and the update feed on one port.\n\n"
        "Environment:\n"
        "  ZEFO_DEMO_PASSWORD      password of the demo accounts (admin@, listener@, pending@,\n"
        "                          banned@zefo.test); random and printed when unset\n"
        "  ZEFO_TELEGRAM_BOT_TOKEN bot token that Telegram widget data is checked against\n"
        "  ZEFO_UPDATE_KEY         minisign secret key file used to sign the update feed"));
    p.addHelpOption();
    // An option without a value name becomes a plain switch; one with a value name expects an
    // argument. Each option read further down has to be declared here first, since the parser
    // rejects undeclared ones as errors.
    auto add = [&p](const QString& name, const QString& help, const QString& value = {}) {
        p.addOption(value.isEmpty() ? QCommandLineOption(name, help)
                                    : QCommandLineOption(name, help, value));
    };
    add(QStringLiteral("host"), QStringLiteral("Address to listen on (default 127.0.0.1)."),
        QStringLiteral("address"));
    add(QStringLiteral("port"),
        QStringLiteral("Port to listen on; 0 picks a free one (default 8787)."),
        QStringLiteral("port"));
    add(QStringLiteral("memory"), QStringLiteral("Use a fresh in-memory database."));
    add(QStringLiteral("data-dir"),
        QStringLiteral("Directory of the database file zefo.sqlite (created with demo data)."),
        QStringLiteral("dir"));
    add(QStringLiteral("public-origin"),
        QStringLiteral("Origin that clients use to reach the service, for absolute links."),
        QStringLiteral("url"));
    add(QStringLiteral("seed-large"),
        QStringLiteral("Seed a large library for benchmarks (thousands of tracks and likes)."));
    add(QStringLiteral("access-mode"),
        QStringLiteral("Access mode of a new database: open, approval or closed (default open)."),
        QStringLiteral("mode"));
    add(QStringLiteral("telegram-bot-token"),
        QStringLiteral(
            "Telegram bot token for checking widget sign-ins (or ZEFO_TELEGRAM_BOT_TOKEN)."),
        QStringLiteral("token"));
    add(QStringLiteral("telegram-bot-username"),
        QStringLiteral("Telegram bot user name, without @ (default zefo_music_bot)."),
        QStringLiteral("name"));
    add(QStringLiteral("simulate-telegram-bot"),
        QStringLiteral("Serve a simulated Telegram bot chat at /telegram/bot that signs a bot "
                       "sign-in in as any Telegram ID typed into it; loopback --host only."));
    add(QStringLiteral("bot-code-lifetime"),
        QStringLiteral("Seconds a Telegram bot sign-in code stays valid (default 300)."),
        QStringLiteral("seconds"));
    add(QStringLiteral("bot-poll-interval"),
        QStringLiteral("Seconds between bot sign-in polls announced to clients (default 2)."),
        QStringLiteral("seconds"));
    add(QStringLiteral("handoff-lifetime"),
        QStringLiteral("Seconds a browser hand-off code stays valid (default 120)."),
        QStringLiteral("seconds"));
    add(QStringLiteral("avatar-max-bytes"),
        QStringLiteral("Largest accepted avatar upload in bytes (default 2097152)."),
        QStringLiteral("bytes"));
    add(QStringLiteral("job-tick-ms"),
        QStringLiteral(
            "Milliseconds between steps of the simulated background jobs (default 1000)."),
        QStringLiteral("ms"));
    add(QStringLiteral("update-version"),
        QStringLiteral("Latest version offered by /updates/latest.json; unset = no update."),
        QStringLiteral("version"));
    add(QStringLiteral("update-notes"), QStringLiteral("Release notes of the offered version."),
        QStringLiteral("text"));
    add(QStringLiteral("update-pub-date"),
        QStringLiteral("Publication time (RFC 3339) of the offered version."),
        QStringLiteral("time"));
    add(QStringLiteral("update-key"),
        QStringLiteral(
            "Unencrypted minisign secret key file signing the update (or ZEFO_UPDATE_KEY); "
            "not needed when <archive>.minisig lies beside the archive."),
        QStringLiteral("file"));
    add(QStringLiteral("update-dir"), QStringLiteral("Directory holding the update archive."),
        QStringLiteral("dir"));
    add(QStringLiteral("update-file"),
        QStringLiteral("File name of the update archive inside --update-dir."),
        QStringLiteral("name"));
    add(QStringLiteral("update-platform"),
        QStringLiteral("Platform key of the entry, e.g. windows-x86_64; repeatable "
                       "(default: this build's key)."),
        QStringLiteral("key"));

    // Buffered; the text reaches stderr when the stream is destroyed on return.
    QTextStream err(stderr);
    // parse() only reports errors, unlike process(), which would exit the program itself. That
    // leaves the exit code to the caller.
    if (!p.parse(arguments)) {
        err << p.errorText() << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    // Handled before any validation, so --help works without --memory or --data-dir.
    if (p.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << p.helpText();
        exitCode = 0;
        return std::nullopt;
    }
    // Shared ending for the validation errors below: it prints the message, sets the exit code and
    // yields the nullopt that the caller returns.
    auto fail = [&](const QString& message) {
        err << message << "\n";
        exitCode = 2;
        return std::nullopt;
    };

    // setAddress() accepts literal addresses only and does no name lookup, so "localhost" is
    // refused. Without the option the loopback default stays.
    if (p.isSet(QStringLiteral("host")) && !o.host.setAddress(p.value(QStringLiteral("host"))))
        return fail(QStringLiteral("--host: not an IP address"));
    if (p.isSet(QStringLiteral("port"))) {
        bool ok = false;
        const uint port = p.value(QStringLiteral("port")).toUInt(&ok);
        // The range is checked on the wider type before the cast; otherwise 65536 would wrap round
        // to port 0. Zero itself passes and asks the system for a free port.
        if (!ok || port > 65535)
            return fail(QStringLiteral("--port: not a port number"));
        o.port = static_cast<quint16>(port);
    }
    o.simulateTelegramBot = p.isSet(QStringLiteral("simulate-telegram-bot"));
    // Must come after --host has been applied, because it judges the final address. With no --host
    // the default is loopback and passes.
    if (o.simulateTelegramBot && !o.host.isLoopback()) {
        return fail(QStringLiteral("--simulate-telegram-bot: only with a loopback --host (anyone "
                                   "reaching the chat could sign in as any account)"));
    }
    o.memory = p.isSet(QStringLiteral("memory"));
    o.dataDir = p.value(QStringLiteral("data-dir"));
    // The storage has to be chosen explicitly. If both options are given, both are stored and no
    // error is raised.
    if (!o.memory && o.dataDir.isEmpty())
        return fail(QStringLiteral("give --memory or --data-dir DIR"));
    o.publicOrigin = p.value(QStringLiteral("public-origin"));
    o.seedLarge = p.isSet(QStringLiteral("seed-large"));
    if (p.isSet(QStringLiteral("access-mode"))) {
        // Stored first and checked afterwards; a wrong mode is never seen by the caller because
        // the whole result is dropped. The comparison is case-sensitive, so "Open" is refused.
        o.initialAccessMode = p.value(QStringLiteral("access-mode"));
        if (!QStringList{QStringLiteral("open"), QStringLiteral("approval"),
                         QStringLiteral("closed")}
                 .contains(o.initialAccessMode))
            return fail(QStringLiteral("--access-mode: open, approval or closed"));
    }

    // Names must match those declared above, and a new integer option needs an entry in both
    // places. The bounds also appear in the error text: --job-tick-ms 5 gives "--job-tick-ms:
    // expected 10..600000".
    const IntOption ints[] = {
        {"bot-code-lifetime", &o.botCodeLifetimeSeconds, 1, 86400},
        {"bot-poll-interval", &o.botPollIntervalSeconds, 1, 60},
        {"handoff-lifetime", &o.handoffLifetimeSeconds, 1, 3600},
        {"job-tick-ms", &o.jobTickMs, 10, 600000},
    };
    for (const IntOption& option : ints) {
        const QString name = QString::fromLatin1(option.name);
        // An option that was not given keeps the default from the struct.
        if (!p.isSet(name))
            continue;
        bool ok = false;
        const int value = p.value(name).toInt(&ok);
        if (!ok || value < option.min || value > option.max)
            return fail(
                QStringLiteral("--%1: expected %2..%3").arg(name).arg(option.min).arg(option.max));
        *option.target = value;
    }
    if (p.isSet(QStringLiteral("avatar-max-bytes"))) {
        bool ok = false;
        // A failed conversion writes 0 into the field, which does no harm since the next check
        // abandons the whole result.
        o.avatarMaxBytes = p.value(QStringLiteral("avatar-max-bytes")).toLongLong(&ok);
        if (!ok || o.avatarMaxBytes < 1)
            return fail(QStringLiteral("--avatar-max-bytes: expected a positive number"));
    }

    // The command line wins over the environment. The test is isSet(), not emptiness, so an option
    // given with an empty value still overrides the variable.
    o.telegramBotToken = p.isSet(QStringLiteral("telegram-bot-token"))
                             ? p.value(QStringLiteral("telegram-bot-token"))
                             : env("ZEFO_TELEGRAM_BOT_TOKEN");
    if (p.isSet(QStringLiteral("telegram-bot-username")))
        o.telegramBotUsername = p.value(QStringLiteral("telegram-bot-username"));

    // Options that were not given yield empty strings here, which the struct's fields define as
    // "not configured". These values are taken over without checks.
    o.updateVersion = p.value(QStringLiteral("update-version"));
    o.updateNotes = p.value(QStringLiteral("update-notes"));
    o.updatePubDate = p.value(QStringLiteral("update-pub-date"));
    o.updateKeyFile = p.isSet(QStringLiteral("update-key")) ? p.value(QStringLiteral("update-key"))
                                                            : env("ZEFO_UPDATE_KEY");
    o.updateDir = p.value(QStringLiteral("update-dir"));
    o.updateFile = p.value(QStringLiteral("update-file"));
    // values() collects each repetition of the option, whereas value() would return only the last
    // one.
    o.updatePlatforms = p.values(QStringLiteral("update-platform"));

    o.demoPassword = env("ZEFO_DEMO_PASSWORD");
    if (o.demoPassword.isEmpty()) {
        // Needs initCrypto() to have run, which is why main() calls that before parsing. The flag
        // lets main() tell a drawn password from a configured one and print it.
        o.demoPassword = randomHex(9);
        o.demoPasswordGenerated = true;
    }
    return o;
}
