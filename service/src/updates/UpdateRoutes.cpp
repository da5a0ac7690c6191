/*
 * Tells a client whether a newer version exists and serves the one configured archive. The feed
 * compares the caller's version with the configured one, finds the archive, gets its signature and
 * only then builds the JSON, so a missing archive or signature gives an error rather than an
 * unusable entry. Both routes share one UpdateFeed, which keeps the last signature it made.
 */
#include "updates/UpdateRoutes.h"

#include "core/ServiceContext.h"
#include "updates/Minisign.h"
#include "updates/Version.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

// The version the caller runs: ?current_version= or ?version=, the X-Zefo-Version header, or
// "zefo/<version>" in the User-Agent. Empty when it does not say.
QString callerVersion(const QHttpServerRequest& request) {
    // The order matters: the first non-empty source wins, and the headers are read only when the
    // query names no version.
    for (const QString key : {QStringLiteral("current_version"), QStringLiteral("version")}) {
        const QString value = queryText(request, key, 64);
        if (!value.isEmpty())
            return value;
    }
    const QByteArray header = headerValue(request, "X-Zefo-Version").trimmed();
    if (!header.isEmpty())
        return QString::fromLatin1(header.left(64));
    // The match ends at the first character outside the set: "Zefo/1.4.2 (Linux)" gives "1.4.2". A
    // version must start with a digit here, so "zefo/v1.4.2" gives nothing.
    static const QRegularExpression agent(QStringLiteral("zefo/([0-9][0-9A-Za-z.+-]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = agent.match(QString::fromLatin1(headerValue(request, "User-Agent")));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Signs the archive once per content; the feed then serves the cached signature.
class UpdateFeed {
public:
    explicit UpdateFeed(ServiceContext& context)
        : m_context(context) {}

    QHttpServerResponse latest(const QHttpServerRequest& request) {
        const ServiceOptions& options = m_context.options();
        if (options.updateVersion.isEmpty())
            return noContent();
        const QString current = callerVersion(request);
        // A caller that names no version goes on to get the feed; one that runs the same or a
        // newer version gets the empty reply.
        if (!current.isEmpty() && compareVersions(current, options.updateVersion) >= 0)
            return noContent();

        const QString path = archivePath();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile()) {
            return jsonError(Status::ServiceUnavailable, QStringLiteral("update_unavailable"),
                             QStringLiteral("The update archive is not available"));
        }
        QString problem;
        const QByteArray signature = signatureOf(info, problem);
        if (signature.isEmpty())
            return jsonError(Status::ServiceUnavailable, QStringLiteral("update_unavailable"),
                             problem);

        // One archive means one entry, repeated under each platform key below. The name is
        // percent-encoded to fit a URL: "zefo 2.zip" becomes "zefo%202.zip".
        const QJsonObject platform{
            {"url", m_context.origin() + QStringLiteral("/updates/files/") +
                        QString::fromUtf8(QUrl::toPercentEncoding(options.updateFile))},
            {"signature", QString::fromUtf8(signature)},
        };
        QJsonObject platforms;
        const QStringList keys = options.updatePlatforms.isEmpty() ? QStringList{buildPlatformKey()}
                                                                   : options.updatePlatforms;
        for (const QString& key : keys)
            platforms.insert(key, platform);
        // Without a configured date the archive's modification time stands in, given in UTC.
        const QString pubDate = options.updatePubDate.isEmpty()
                                    ? info.lastModified().toUTC().toString(Qt::ISODate)
                                    : options.updatePubDate;
        return jsonReply(QJsonObject{{"version", options.updateVersion},
                                     {"notes", options.updateNotes},
                                     {"pub_date", pubDate},
                                     {"platforms", platforms}});
    }

    // Only the configured archive is served; the name in the path is compared, never opened.
    QHttpServerResponse archive(const QString& name) {
        const QString path = archivePath();
        if (path.isEmpty() || name != m_context.options().updateFile || !QFileInfo(path).isFile())
            return notFound(QStringLiteral("Update file"));
        QHttpServerResponse reply = QHttpServerResponse::fromFile(path);
        reply.setHeader(QByteArrayLiteral("Content-Type"),
                        QByteArrayLiteral("application/octet-stream"));
        return reply;
    }

private:
    QString archivePath() const {
        const ServiceOptions& options = m_context.options();
        // The name must be a plain file name, so a separator of either kind disables the archive.
        // Callers take an empty path to mean that there is none.
        if (options.updateDir.isEmpty() || options.updateFile.isEmpty() ||
            options.updateFile.contains(QLatin1Char('/')) ||
            options.updateFile.contains(QLatin1Char('\\')))
            return {};
        return QDir(options.updateDir).filePath(options.updateFile);
    }

    // A signature made beside the archive (<archive>.minisig, e.g. by scripts/release-archive)
    // is served as it is; otherwise the service signs the archive with --update-key.
    QByteArray signatureOf(const QFileInfo& info, QString& problem) {
        QFile made(info.filePath() + QStringLiteral(".minisig"));
        if (made.exists()) {
            // A signature file is a few short lines, so one above 4096 bytes is refused. A bad
            // file is an error and does not fall back to signing here.
            if (!made.open(QIODevice::ReadOnly) || made.size() > 4096) {
                problem = QStringLiteral("The update signature cannot be read");
                return {};
            }
            return made.readAll();
        }
        // Size and modification time stand for the content: 5000 bytes changed at 1000 ms give
        // "5000:1000". An archive replaced with both unchanged would keep the old signature.
        const QString stamp =
            QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
        if (stamp == m_signedStamp)
            return m_signature;
        // The key is read only when a signature has to be made, so a changed key file has no
        // effect while the cached signature still fits the archive.
        const std::optional<MinisignKey> key =
            loadMinisignKey(m_context.options().updateKeyFile, problem);
        if (!key)
            return {};
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            problem = QStringLiteral("The update archive cannot be read");
            return {};
        }
        m_signature = minisignSignature(*key, file.readAll(), info.fileName(),
                                        QDateTime::currentSecsSinceEpoch());
        // Set only after signing, so a failure above leaves the old pair intact and the next
        // request tries again.
        m_signedStamp = stamp;
        return m_signature;
    }

    ServiceContext& m_context;
    // These two belong together: the signature is valid only for the archive the stamp describes.
    // They have no lock, so requests must be handled one at a time.
    QString m_signedStamp;
    QByteArray m_signature;
};

} // namespace

QString buildPlatformKey() {
    QString os = QSysInfo::kernelType();
    if (os == QLatin1String("winnt"))
        os = QStringLiteral("windows");
    else if (os == QLatin1String("darwin"))
        os = QStringLiteral("darwin");
    // This is the architecture the program was built for, not that of the machine it runs on. Qt's
    // names are changed to those of target triples, so an arm64 build on Windows gives
    // "windows-aarch64".
    QString arch = QSysInfo::buildCpuArchitecture();
    if (arch == QLatin1String("arm64"))
        arch = QStringLiteral("aarch64");
    else if (arch == QLatin1String("i386"))
        arch = QStringLiteral("i686");
    return os + QLatin1Char('-') + arch;
}

void registerUpdateRoutes(QHttpServer& server, ServiceContext& context) {
    // Each handler holds a share of the feed, which keeps it alive after this function returns;
    // context is only referenced and must outlive them.
    auto feed = std::make_shared<UpdateFeed>(context);
    server.route(QStringLiteral("/updates/latest.json"), QHttpServerRequest::Method::Get,
                 [feed](const QHttpServerRequest& request) { return feed->latest(request); });
    server.route(QStringLiteral("/updates/files/<arg>"), QHttpServerRequest::Method::Get,
                 [feed](const QString& name) { return feed->archive(name); });
}
