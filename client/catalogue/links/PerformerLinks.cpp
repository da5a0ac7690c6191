/*
 * Builds artist page addresses and the performer links of tracks and releases. Both link functions
 * prefer the structured credits and fall back to splitting the artist text, but under different
 * conditions. Every address goes through artistAddress, and nothing is kept between calls.
 */
#include "PerformerLinks.h"

#include "records/TrackId.h"

#include <QUrlQuery>

namespace zefo {

namespace {

PerformerLink link(const QString& name, const std::optional<QString>& id,
                   const std::optional<QString>& trackId) {
    return PerformerLink{name, artistAddress(name, id, trackId)};
}

QString formValue(const QString& text) {
    // As a form parameter: "*" stays, "~" is encoded, a space becomes "+".
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text, "*", "~"));
    // A literal "+" is already "%2B" at this point, so only real spaces turn into "+": "A + B"
    // becomes "A+%2B+B".
    encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return encoded;
}

} // namespace

QStringList splitArtistNames(const QString& artistText) {
    QStringList names;
    // Only a comma with a space after it separates: "A,B" stays one name, while "A, , B" gives "A"
    // and "B".
    for (const QString& piece : artistText.split(QStringLiteral(", "))) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString artistAddress(const QString& name, const std::optional<QString>& artistId,
                      const std::optional<QString>& originTrackId) {
    // An empty id counts as unknown and falls through to the address by name.
    if (artistId && !artistId->isEmpty())
        return QStringLiteral("/artist?id=") +
               QString::fromLatin1(QUrl::toPercentEncoding(*artistId));
    QString address = QStringLiteral("/artist?name=") + formValue(name);
    if (originTrackId) {
        if (const auto videoId = videoIdOfTrackId(*originTrackId))
            address += QStringLiteral("&track=") + formValue(*videoId);
    }
    return address;
}

QList<PerformerLink> trackArtistLinks(const Track& track) {
    const QStringList names = splitArtistNames(track.artist);
    QList<PerformerLink> links;
    if (track.artists && !track.artists->isEmpty()) {
        for (qsizetype i = 0; i < track.artists->size(); ++i) {
            const ArtistRef& entry = track.artists->at(i);
            QString name = entry.name.value_or(QString());
            // `i` counts all credits, skipped ones too, so it stays in step with the text; past
            // its end value(i) gives "" and the credit is dropped.
            if (name.isEmpty())
                name = names.value(i);
            if (!name.isEmpty())
                links << link(name, entry.id, track.id);
        }
        // Once a track has credits its artist text is no longer used as a whole, even if no link
        // came out.
        return links;
    }
    for (const QString& name : names)
        links << link(name, std::nullopt, track.id);
    return links;
}

QList<PerformerLink> releaseArtistLinks(const QString& artistText,
                                        const QList<ArtistRef>& artists) {
    QList<PerformerLink> links;
    for (const ArtistRef& entry : artists) {
        if (entry.name && !entry.name->isEmpty())
            links << link(*entry.name, entry.id, std::nullopt);
    }
    // Unlike for tracks, credits that are all nameless still lead to the artist text.
    if (!links.isEmpty())
        return links;
    for (const QString& name : splitArtistNames(artistText))
        links << link(name, std::nullopt, std::nullopt);
    return links;
}

} // namespace zefo
