#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace zefo::host {

class SelfInstall;

// A failed update step; the text is what the listener is shown.
class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const QString& text)
        : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

struct UpdaterConfig {
    QUrl feed;              // the update feed, https (or http on loopback)
    QString publicKey;      // minisign public key, as configured
    QString currentVersion; // the running version
    QString platform;       // this build's key in the feed's platforms
};

// What the feed offers for this platform, newer than the running version.
struct UpdateOffer {
    QString version;
    QString currentVersion;
    QString date; // the feed's pub_date, may be empty
    QString body; // the release notes, may be empty
    QUrl url;
    QByteArray signature;
    QJsonObject raw; // the feed document as read
};

// One progress report of a download: "Started" (with the announced size, if any), one
// "Progress" per received chunk, "Finished".
struct DownloadEvent {
    enum class Kind { Started, Progress, Finished } kind;
    std::optional<qint64> contentLength; // Started
    qint64 chunkLength = 0;              // Progress
};

// The platform key of this build: "linux-x86_64", "windows-x86_64", …
QString currentPlatformKey();

// Addresses the updater may fetch: https anywhere, http only on the loopback.
bool isAllowedUpdateUrl(const QUrl& url);

// The feed check, the verified download and the installation. Every failure throws
// UpdateError; nothing is installed unless the signature verified.
class Updater {
public:
    using Progress = std::function<void(const DownloadEvent&)>;

    Updater(UpdaterConfig config, SelfInstall& install, QNetworkAccessManager& network);

    const UpdaterConfig& config() const { return config_; }

    // nullopt: no update (the feed answered 204, or offers no newer version).
    QCoro::Task<std::optional<UpdateOffer>> check();
    // Downloads the offer's file beside the install, reporting progress, and checks its
    // signature; returns the verified file's path.
    QCoro::Task<QString> download(UpdateOffer offer, Progress progress);
    // Installs a verified download (off the main thread); the file is removed afterwards.
    QCoro::Task<> install(QString path, QString version);

private:
    UpdaterConfig config_;
    SelfInstall& install_;
    QNetworkAccessManager& network_;
};

// Reads a feed document into an offer; nullopt when it offers nothing newer than
// `config.currentVersion`. Throws UpdateError on a document that cannot be used.
std::optional<UpdateOffer> readUpdateFeed(const QByteArray& document, const UpdaterConfig& config);

} // namespace zefo::host
