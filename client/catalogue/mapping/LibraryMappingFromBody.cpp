/*
 * Fills tracks while walking the reply text once. libraryTracksFromBody looks for "items",
 * readLibraryTracks goes through its elements and readLibraryTrack through the members of one. All
 * three share one JsonReader and its position, so each value has to be consumed exactly once, by a
 * field rule, a nested read or skipValue, before the next is asked for.
 */
#include "LibraryMapping.h"

#include "FieldValues.h"
#include "LibraryTrackFields.h"
#include "api/JsonReader.h"

namespace zefo {

namespace {

// The position of the matching name is the enum value: "title" at index 1 gives Title. The reader
// is only compared with, not advanced.
std::optional<LibraryTrackField> libraryTrackField(const JsonReader& reader) {
    for (std::size_t i = 0; i < kLibraryTrackFieldNames.size(); ++i) {
        if (reader.nameIs(kLibraryTrackFieldNames[i]))
            return LibraryTrackField(i);
    }
    return std::nullopt;
}

Track readLibraryTrack(JsonReader& reader, const ApiAddresses& addresses) {
    Track track;
    // One bit per field: after "id" (0) and "album" (3) the value is 9.
    unsigned seen = 0;
    reader.beginObject();
    while (reader.nextMember()) {
        const std::optional<LibraryTrackField> field = libraryTrackField(reader);
        if (!field) {
            reader.skipValue();
            continue;
        }
        // A repeated member overwrites the earlier one: the document keeps the last, too.
        assignLibraryTrackField(track, *field, ReaderFieldValue{reader}, addresses);
        seen |= 1u << int(*field);
    }
    // Members that never came read as a document reads a missing member.
    const QJsonValue missing(QJsonValue::Undefined);
    // Without this pass a track lacking "stream_path" would miss the streamPathUrl call that
    // libraryTrack makes for it.
    for (std::size_t i = 0; i < kLibraryTrackFieldNames.size(); ++i) {
        if (!(seen & (1u << i)))
            assignLibraryTrackField(track, LibraryTrackField(i), DocumentFieldValue{missing},
                                    addresses);
    }
    return track;
}

// Entries that are not objects are passed over, as mapObjects does.
QList<Track> readLibraryTracks(JsonReader& reader, const ApiAddresses& addresses) {
    QList<Track> tracks;
    // The value is consumed even when it is no array, so the caller can go on to the next member.
    if (reader.peek() != JsonReader::Type::Array) {
        reader.skipValue();
        return tracks;
    }
    reader.beginArray();
    while (reader.nextElement()) {
        if (reader.peek() == JsonReader::Type::Object)
            tracks.append(readLibraryTrack(reader, addresses));
        else
            reader.skipValue();
    }
    return tracks;
}

} // namespace

QList<Track> libraryTracksFromBody(QByteArrayView body, const ApiAddresses& addresses) {
    QList<Track> tracks;
    if (body.isEmpty())
        return tracks;
    JsonReader reader(body);
    if (reader.peek() != JsonReader::Type::Object) {
        reader.skipValue();
    } else {
        reader.beginObject();
        while (reader.nextMember()) {
            // A repeated "items" replaces the earlier list instead of extending it.
            if (reader.nameIs(QLatin1StringView("items")))
                tracks = readLibraryTracks(reader, addresses);
            else
                reader.skipValue();
        }
    }
    reader.finish();
    return tracks;
}

} // namespace zefo
