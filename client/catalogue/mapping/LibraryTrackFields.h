#pragma once

#include "api/ApiAddresses.h"
#include "records/Track.h"

#include <QLatin1StringView>
#include <array>

namespace zefo {

// The members of a library or catalogue track object that make a Track, in one place for
// every form the reply is read in.
enum class LibraryTrackField { Id, Title, Artist, Album, Duration, CoverUrl, StreamPath, Source };

inline constexpr std::array<QLatin1StringView, 8> kLibraryTrackFieldNames{
    QLatin1StringView("id"),          QLatin1StringView("title"),    QLatin1StringView("artist"),
    QLatin1StringView("album"),       QLatin1StringView("duration"), QLatin1StringView("cover_url"),
    QLatin1StringView("stream_path"), QLatin1StringView("source")};

// `Value` is one of FieldValues.h; the rule consumes it once.
template <class Value>
void assignLibraryTrackField(Track& track, LibraryTrackField field, const Value& value,
                             const ApiAddresses& addresses) {
    switch (field) {
    case LibraryTrackField::Id:
        track.id = value.text();
        break;
    case LibraryTrackField::Title:
        track.title = value.text();
        break;
    case LibraryTrackField::Artist:
        track.artist = value.text();
        break;
    case LibraryTrackField::Album:
        track.album = value.optionalText();
        break;
    case LibraryTrackField::Duration:
        track.durationSeconds = value.number();
        break;
    case LibraryTrackField::CoverUrl:
        track.coverUrl = value.optionalText();
        break;
    case LibraryTrackField::StreamPath:
        track.streamUrl = addresses.streamPathUrl(value.text());
        break;
    case LibraryTrackField::Source:
        track.source = value.optionalText();
        break;
    }
}

} // namespace zefo
