/*
 * Answers a view's requests for rows by role from one flat list, which setEntries swaps as a
 * whole.
 */
#include "EntryListModel.h"

namespace zefo {

int EntryListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const ListEntry& entry = entries_[index.row()];
    switch (role) {
    case TitleRole:
        return entry.title;
    case SubtitleRole:
        return entry.subtitle;
    case CoverUrlRole:
        return entry.coverUrl;
    case LinkRole:
        return entry.link;
    default:
        return {};
    }
}

QHash<int, QByteArray> EntryListModel::roleNames() const {
    return {{TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {CoverUrlRole, "coverUrl"},
            {LinkRole, "link"}};
}

void EntryListModel::setEntries(const QList<ListEntry>& entries) {
    // A reset makes views rebuild their rows, so an equal list must not cause one.
    if (entries == entries_)
        return;
    const bool countChanges = entries.size() != entries_.size();
    beginResetModel();
    entries_ = entries;
    endResetModel();
    // Told after the reset has ended, so listeners find the count and the rows in agreement.
    if (countChanges)
        Q_EMIT countChanged();
}

} // namespace zefo
