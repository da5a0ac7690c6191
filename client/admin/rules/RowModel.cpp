/*
 * Exposes a list of gadget records to views, reading each role's value through the gadget's
 * meta-object. setRows compares ids to choose the smallest change it can signal: updates in place,
 * the removal of one row, or a full reset. Additions, reorderings and larger removals take the
 * reset.
 */
#include "RowModel.h"

#include <QMetaProperty>

namespace zefo {

RowModel::RowModel(const QMetaObject& gadget, QObject* parent)
    : QAbstractListModel(parent)
    , gadget_(gadget)
    , idProperty_(gadget.indexOfProperty("id")) {}

QString RowModel::idOf(const QVariant& row) const {
    // Without an `id` property all ids are equal, so lists of equal length are updated in place.
    if (idProperty_ < 0)
        return QString();
    return gadget_.property(idProperty_).readOnGadget(row.constData()).toString();
}

void RowModel::setRows(QList<QVariant> rows) {
    const qsizetype before = rows_.size();
    bool sameIds = rows.size() == rows_.size();
    for (qsizetype i = 0; sameIds && i < rows.size(); ++i)
        sameIds = idOf(rows[i]) == idOf(rows_[i]);
    if (sameIds) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i] == rows_[i])
                continue;
            rows_[i] = rows[i];
            emit dataChanged(index(int(i)), index(int(i)));
        }
        return;
    }
    // One row gone, the others unchanged in order: remove that row alone.
    if (rows.size() + 1 == rows_.size()) {
        // Finds the first position where the ids differ, then checks that the rest match shifted
        // by one. From A, B, C to A, C it stops at 1 and matches C with old row 2. If only the
        // last row went, the scan reaches the end of the new list.
        qsizetype gone = 0;
        while (gone < rows.size() && idOf(rows[gone]) == idOf(rows_[gone]))
            ++gone;
        bool rest = true;
        for (qsizetype i = gone; rest && i < rows.size(); ++i)
            rest = idOf(rows[i]) == idOf(rows_[i + 1]);
        if (rest) {
            beginRemoveRows({}, int(gone), int(gone));
            rows_.removeAt(gone);
            endRemoveRows();
            // The ids now agree, so this nested call takes the in-place branch and goes no deeper.
            // That branch emits no countChanged, hence the emit after it.
            setRows(std::move(rows)); // the values of the rows left
            emit countChanged();
            return;
        }
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (rows_.size() != before)
        emit countChanged();
}

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    // Reverses the numbering of roleNames: a role is Qt::UserRole plus the property index, and
    // other roles yield an empty value.
    const int property = role - Qt::UserRole;
    if (property < 0 || property >= gadget_.propertyCount())
        return {};
    return gadget_.property(property).readOnGadget(rows_[index.row()].constData());
}

QHash<int, QByteArray> RowModel::roleNames() const {
    QHash<int, QByteArray> names;
    // QML cannot declare a property called "id": the id is the role "rowId".
    for (int i = 0; i < gadget_.propertyCount(); ++i)
        names.insert(Qt::UserRole + i, i == idProperty_ ? QByteArray("rowId")
                                                        : QByteArray(gadget_.property(i).name()));
    return names;
}

} // namespace zefo
