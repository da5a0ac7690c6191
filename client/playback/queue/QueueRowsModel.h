#pragma once

#include "QueueRows.h"
#include "store/Subscription.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zefo {

class PlayerStore;

// The queue panel's rows as a list model over the player. Each change of the player is
// applied row by row, keyed by track id and order position: rows that keep their key are
// updated in place (or moved), the others are removed or inserted.
class QueueRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The queue's rows come from the Queue singleton")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TrackIdRole = Qt::UserRole + 1,
        TitleRole,
        ArtistRole,
        CoverUrlRole,
        DurationRole,
        ArtistLinksRole, // list<performerLink>
        PositionRole,    // in the player's order
        CurrentRole,
        MovableRole,
    };

    // Without a player the model stays empty until setRows.
    explicit QueueRowsModel(PlayerStore* player = nullptr, QObject* parent = nullptr);
    ~QueueRowsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(rows_.size()); }
    const QList<QueueRow>& rows() const { return rows_; }
    // Brings the model to `rows` with row signals only for what changed.
    void setRows(const QList<QueueRow>& rows);

    Q_INVOKABLE bool movable(int row) const;
    // The order position of `row`, −1 outside the list.
    Q_INVOKABLE int position(int row) const;
    // All roles of `row` by name (for the drag's ghost); empty outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QVariant value(const QueueRow& row, int role) const;

    QList<QueueRow> rows_;
    Subscription playerWatch_;
};

} // namespace zefo
