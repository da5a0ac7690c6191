#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QVariant>

namespace zefo {

// The rows of one console list, each a gadget record, with one role per property of the
// gadget (named as the property; `id` is `rowId`). Rows are matched by their `id`: a new list with
// the same ids in the same order only tells the rows whose values changed, so a refresh keeps the
// delegates (and the keyboard focus inside them); a removed row is removed alone.
class RowModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    RowModel(const QMetaObject& gadget, QObject* parent = nullptr);

    template <class Record> void setRecords(const QList<Record>& records) {
        QList<QVariant> rows;
        rows.reserve(records.size());
        for (const Record& record : records)
            rows.append(QVariant::fromValue(record));
        setRows(std::move(rows));
    }
    void setRows(QList<QVariant> rows);
    const QList<QVariant>& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QString idOf(const QVariant& row) const;

    const QMetaObject& gadget_;
    int idProperty_ = -1;
    QList<QVariant> rows_;
};

} // namespace zefo
