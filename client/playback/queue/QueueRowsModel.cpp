/*
 * Keeps a list model equal to the rows derived from the player's state. A relevant player change
 * is turned into a fresh list by `queueRows`, and `setRows` transforms the held list into it
 * through removals, moves, insertions and data changes, so a view keeps its delegates and scroll
 * place. The readers work on `rows_` alone, which therefore has to match the announced structure
 * at each signal.
 */
#include "QueueRowsModel.h"

#include "links/PerformerLinks.h"
#include "player/PlayerStore.h"

namespace zefo {

QueueRowsModel::QueueRowsModel(PlayerStore* player, QObject* parent)
    : QAbstractListModel(parent) {
    if (!player)
        return;
    // Filled directly, without row signals, since no view can be attached during construction.
    rows_ = queueRows(player->state());
    // The rows depend on these fields only; position ticks and the like pass by.
    playerWatch_ = player->subscribe([this](const PlayerState& now, const PlayerState& prev) {
        if (now.queue != prev.queue || now.order != prev.order || now.cursor != prev.cursor ||
            now.repeatMode != prev.repeatMode)
            setRows(queueRows(now));
    });
}

QueueRowsModel::~QueueRowsModel() = default;

int QueueRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QHash<int, QByteArray> QueueRowsModel::roleNames() const {
    return {
        {TrackIdRole, "trackId"},   {TitleRole, "title"},       {ArtistRole, "artist"},
        {CoverUrlRole, "coverUrl"}, {DurationRole, "duration"}, {ArtistLinksRole, "artistLinks"},
        {PositionRole, "position"}, {CurrentRole, "current"},   {MovableRole, "movable"}};
}

QVariant QueueRowsModel::value(const QueueRow& row, int role) const {
    switch (role) {
    case TrackIdRole:
        return row.track.id;
    case TitleRole:
        return row.track.title;
    case ArtistRole:
        return row.track.artist;
    case CoverUrlRole:
        return row.track.coverUrl.value_or(QString());
    case DurationRole:
        return row.track.durationSeconds;
    case ArtistLinksRole:
        return QVariant::fromValue(trackArtistLinks(row.track));
    case PositionRole:
        return row.position;
    case CurrentRole:
        return row.current;
    case MovableRole:
        return row.movable;
    default:
        return {};
    }
}

QVariant QueueRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return value(rows_.at(index.row()), role);
}

bool QueueRowsModel::movable(int row) const {
    return row >= 0 && row < rows_.size() && rows_.at(row).movable;
}

// The −1 for a row outside the list is what `QueueObject::activate` tests before it calls the
// player.
int QueueRowsModel::position(int row) const {
    return row >= 0 && row < rows_.size() ? rows_.at(row).position : -1;
}

QVariantMap QueueRowsModel::get(int row) const {
    QVariantMap map;
    if (row < 0 || row >= rows_.size())
        return map;
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), value(rows_.at(row), it.key()));
    return map;
}

// Works in two passes whose order matters: the first leaves only rows that also occur in the new
// list, the second builds the new order from the front. At step i of the second pass the rows
// before i are final, so a row still to be placed sits at i or later.
void QueueRowsModel::setRows(const QList<QueueRow>& next) {
    if (next == rows_)
        return;
    const qsizetype before = rows_.size();
    // Order positions are unique, so a key is found through its position.
    QHash<int, qsizetype> nextAt;
    for (qsizetype i = 0; i < next.size(); ++i)
        nextAt.insert(next[i].position, i);
    const auto kept = [&](const QueueRow& row) {
        const auto it = nextAt.constFind(row.position);
        return it != nextAt.cend() && next[*it].sameKey(row);
    };
    // 1. Rows whose key is gone, from the back so that indexes stay valid; runs at once.
    for (qsizetype i = rows_.size() - 1; i >= 0;) {
        if (kept(rows_[i])) {
            --i;
            continue;
        }
        // Widens the run to the front while rows are unwanted. If positions 0, 1, 2, 3 are held
        // and only 3 stays, i stops at 2, first reaches 0, and rows 0 to 2 go in one removal.
        qsizetype first = i;
        while (first > 0 && !kept(rows_[first - 1]))
            --first;
        beginRemoveRows({}, int(first), int(i));
        rows_.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }
    // 2. Walk the new list: keep, move up from further down, or insert (runs at once).
    QHash<int, qsizetype> hereAt; // where each remaining row's position sits now
    // Each move or insertion shifts the indexes behind it, so the map is rebuilt after every one
    // of them; a stale entry would move the wrong row.
    const auto reindex = [&] {
        hereAt.clear();
        for (qsizetype k = 0; k < rows_.size(); ++k)
            hereAt.insert(rows_[k].position, k);
    };
    reindex();
    // The position alone is enough here: rows with the same position but another track went in the
    // first pass.
    const auto present = [&](const QueueRow& row) { return hereAt.contains(row.position); };
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (present(next[i])) {
            // One row out of place in front (the current row wrapping to the end in repeat
            // "all"): it moves down to its place instead of every other row moving up.
            if (i + 1 < rows_.size() && rows_[i + 1].sameKey(next[i]) &&
                nextAt.value(rows_[i].position) > i) {
                // Going from positions 2, 3, 0, 1 to 3, 0, 1, 2, row 0 moves to index 3 in a
                // single move. The cap covers a list still shorter than the new one because its
                // insertions are yet to come.
                const qsizetype to = std::min(nextAt.value(rows_[i].position), rows_.size() - 1);
                // Qt counts the destination before the move and puts the row in front of it, hence
                // `to + 1` when moving down and plain `i` when moving up.
                beginMoveRows({}, int(i), int(i), {}, int(to + 1));
                rows_.move(i, to);
                endMoveRows();
                reindex();
                if (!(rows_[to] == next[to]) && rows_[to].sameKey(next[to])) {
                    rows_[to] = next[to];
                    Q_EMIT dataChanged(index(int(to)), index(int(to)));
                }
            }
            const qsizetype found = hereAt.value(next[i].position);
            if (found != i) {
                beginMoveRows({}, int(found), int(found), {}, int(i));
                rows_.move(found, i);
                endMoveRows();
                reindex();
            }
            // The key is the same but other fields may differ, such as `current` after the cursor
            // moved.
            if (!(rows_[i] == next[i])) {
                rows_[i] = next[i];
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
            continue;
        }
        qsizetype last = i;
        while (last + 1 < next.size() && !present(next[last + 1]))
            ++last;
        beginInsertRows({}, int(i), int(last));
        for (qsizetype k = i; k <= last; ++k)
            rows_.insert(k, next[k]);
        endInsertRows();
        reindex();
        i = last;
    }
    // Compares only the sizes before and after, so one row removed and another inserted gives row
    // signals but no `countChanged`.
    if (rows_.size() != before)
        Q_EMIT countChanged();
}

} // namespace zefo
