/*
 * Maps each playback event to a fixed lower-case name through a single switch and keeps no state.
 */
#include "ChannelEvent.h"

namespace zefo {

QString channelEventName(ChannelEvent event) {
    switch (event) {
    case ChannelEvent::Play:
        return QStringLiteral("play");
    case ChannelEvent::Pause:
        return QStringLiteral("pause");
    case ChannelEvent::Waiting:
        return QStringLiteral("waiting");
    case ChannelEvent::Playing:
        return QStringLiteral("playing");
    case ChannelEvent::TimeUpdate:
        return QStringLiteral("timeupdate");
    case ChannelEvent::LoadedMetadata:
        return QStringLiteral("loadedmetadata");
    case ChannelEvent::Ended:
        return QStringLiteral("ended");
    case ChannelEvent::Error:
        return QStringLiteral("error");
    case ChannelEvent::NoOutput:
        return QStringLiteral("nooutput");
    }
    // Only a value outside the enumerators gets here, as a null string. Without a default case,
    // compilers can warn when a new event has no name.
    return {};
}

} // namespace zefo
