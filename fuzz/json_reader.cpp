// A service reply read by the strict pull reader must mean what Qt's JSON parser makes of
// it: what the reader accepts, Qt accepts with the same values, and the likes list read
// straight from the body equals the list mapped from the parsed document. The reader may
// refuse more (raw control characters in strings, numbers that underflow), never less.

#include "FuzzSupport.h"

#include "JsonWalk.h"

#include "api/ApiAddresses.h"
#include "api/ApiError.h"
#include "api/JsonReader.h"
#include "api/JsonText.h"
#include "mapping/LibraryMapping.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

using namespace zefo;

namespace {

std::optional<QJsonValue> readWhole(const QByteArray& text) {
    try {
        JsonReader reader(text);
        QJsonValue value = readJsonValue(reader);
        reader.finish();
        return value;
    } catch (const JsonSyntaxError&) {
        return std::nullopt;
    }
}

bool skipsWhole(const QByteArray& text) {
    try {
        JsonReader reader(text);
        reader.skipValue();
        reader.finish();
        return true;
    } catch (const JsonSyntaxError&) {
        return false;
    }
}

std::optional<QJsonValue> parsed(const QByteArray& text) {
    try {
        return parseJsonText(text);
    } catch (const JsonSyntaxError&) {
        return std::nullopt;
    }
}

template <class Read> std::optional<QList<Track>> tracksOrNothing(Read&& read) {
    try {
        return read();
    } catch (const JsonSyntaxError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = fuzz::bytesOf(data, size);

    const std::optional<QJsonValue> document = parsed(text);
    const std::optional<QJsonValue> read = readWhole(text);
    if (read)
        FUZZ_CHECK(document && sameJsonValue(*document, *read));
    FUZZ_CHECK(skipsWhole(text) == read.has_value());

    const ApiAddresses addresses(QStringLiteral("http://127.0.0.1:8787"));
    const auto fromBody = tracksOrNothing([&] { return libraryTracksFromBody(text, addresses); });
    const auto fromDocument =
        tracksOrNothing([&] { return libraryTracks(parseReplyBody(text), addresses); });
    if (fromBody)
        FUZZ_CHECK(fromDocument && *fromBody == *fromDocument);
    return 0;
}
