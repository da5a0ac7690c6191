#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <optional>

// Everything the command line and the environment configure.
struct ServiceOptions {
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 8787;
    bool memory = false;
    QString dataDir;
    // Origin used in absolute links the service hands out (update archive URL, bot chat link);
    // empty = derived from the listening address.
    QString publicOrigin;

    bool seedLarge = false;
    QString demoPassword; // ZEFO_DEMO_PASSWORD
    bool demoPasswordGenerated = false;
    QString initialAccessMode = QStringLiteral("open");

    QString telegramBotToken; // ZEFO_TELEGRAM_BOT_TOKEN
    QString telegramBotUsername = QStringLiteral("zefo_music_bot");
    int botCodeLifetimeSeconds = 300;
    int botPollIntervalSeconds = 2;
    int handoffLifetimeSeconds = 120;
    // Serve the simulated bot chat that binds a sign-in code to any Telegram ID it is given;
    // allowed only on a loopback address (demo data, tests).
    bool simulateTelegramBot = false;

    qsizetype avatarMaxBytes = 2 * 1024 * 1024;
    int jobTickMs = 1000;

    QString updateVersion; // latest offered version; empty = no update offered
    QString updateNotes;
    QString updatePubDate;       // RFC 3339; empty = the archive's modification time
    QString updateKeyFile;       // minisign secret key (unencrypted), ZEFO_UPDATE_KEY
    QString updateDir;           // directory holding the archive
    QString updateFile;          // archive file name inside updateDir
    QStringList updatePlatforms; // platform keys of the entry; empty = this build's key

    // http://<host>:<port> of the bound socket.
    QString listenUrl(quint16 boundPort) const;
    // The origin as clients reach it, without trailing slash: --public-origin or listenUrl().
    QString origin(quint16 boundPort) const;
};

// Parses the command line (and the environment); prints help or an error and returns nullopt
// when the program should exit, with `exitCode` set.
std::optional<ServiceOptions> parseServiceOptions(const QStringList& arguments, int& exitCode);
