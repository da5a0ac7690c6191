/*
 * Turns the player state into compact JSON text and back. Writing picks the whole queue or the
 * current track alone, by queue length. Reading first checks that the cursor leads through the
 * order to a real track and gives up if it does not; only then does it rebuild the queue, order
 * and cursor without the damaged entries.
 */
#include "StoredPlayback.h"

#include "records/TrackJson.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace zefo {

namespace {

QJsonObject storedObject(const QJsonArray& queue, const std::optional<QString>& context,
                         const QJsonArray& order, int cursor, const PlayerState& state) {
    return QJsonObject{{"queue", queue},
                       {"context", context ? QJsonValue(*context) : QJsonValue()},
                       {"order", order},
                       {"cursor", cursor},
                       {"positionSeconds", state.positionSeconds},
                       {"isShuffled", state.isShuffled},
                       {"repeatMode", repeatModeText(state.repeatMode)}};
}

// A JSON number that is a whole, non-negative index below `size`.
std::optional<int> indexValue(const QJsonValue& value, qsizetype size) {
    // With size 3, the numbers 0 and 2 pass, while 3, -1, 1.5 and the string "1" give none. Size 0
    // rejects every number, which is how an empty order is refused.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 0 || number >= double(size) || std::floor(number) != number)
        return std::nullopt;
    return int(number);
}

} // namespace

QString storedPlaybackText(const PlayerState& state) {
    QJsonObject object;
    if (state.queue.size() <= kFullStoredQueueLimit) {
        QJsonArray queue;
        for (const Track& track : state.queue)
            queue.append(trackToJson(track));
        QJsonArray order;
        for (const int index : state.order)
            order.append(index);
        object = storedObject(queue, state.context, order, state.cursor, state);
    } else {
        // The order and cursor are rewritten to fit the one-entry queue; the state's own cursor,
        // say 250, would point past it and the text could not be restored.
        const QJsonArray queue{state.track ? trackToJson(*state.track) : QJsonObject()};
        object = storedObject(queue, state.context, QJsonArray{0}, 0, state);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<StoredPlayback> parseStoredPlayback(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    // Text that is not JSON gives an empty object here, so the `queue` check below rejects it.
    const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
    const QJsonValue queueValue = object.value(QStringLiteral("queue"));
    const QJsonArray storedOrder = object.value(QStringLiteral("order")).toArray();
    if (!queueValue.isArray())
        return std::nullopt;
    const QJsonArray storedQueue = queueValue.toArray();
    const auto cursor = indexValue(object.value(QStringLiteral("cursor")), storedOrder.size());
    if (!cursor)
        return std::nullopt;
    const auto current = indexValue(storedOrder.at(*cursor), storedQueue.size());
    if (!current || !trackFromJson(storedQueue.at(*current)))
        return std::nullopt;

    StoredPlayback stored;
    QHash<int, int> newIndex; // stored queue index → index in the mended queue
    for (qsizetype i = 0; i < storedQueue.size(); ++i) {
        if (auto track = trackFromJson(storedQueue.at(i))) {
            newIndex.insert(int(i), int(stored.queue.size()));
            stored.queue.append(std::move(*track));
        }
    }
    QSet<int> seen;
    for (qsizetype position = 0; position < storedOrder.size(); ++position) {
        const auto index = indexValue(storedOrder.at(position), storedQueue.size());
        if (!index || !newIndex.contains(*index) || seen.contains(*index))
            continue;
        seen.insert(*index);
        // Compared by stored index, before renumbering. With queue [A, broken, C], order [2, 1, 0]
        // and cursor 2, the current track is A: the order becomes [1, 0] and the cursor 1. If the
        // current index repeats, its first occurrence is the one kept.
        if (*index == *current)
            stored.cursor = int(stored.order.size());
        stored.order.append(newIndex.value(*index));
    }

    const QJsonValue context = object.value(QStringLiteral("context"));
    if (context.isString())
        stored.context = context.toString();
    const double position = object.value(QStringLiteral("positionSeconds")).toDouble(0);
    stored.positionSeconds = std::isfinite(position) && position > 0 ? position : 0;
    stored.isShuffled = object.value(QStringLiteral("isShuffled")).toBool(false);
    stored.repeatMode = repeatModeFromText(object.value(QStringLiteral("repeatMode")).toString())
                            .value_or(RepeatMode::Off);
    return stored;
}

} // namespace zefo
