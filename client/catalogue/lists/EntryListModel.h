#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// One artist, album, playlist or user as a row or tile shows it.
struct ListEntry {
    QString title;
    QString subtitle;
    QString coverUrl;
    QString link; // "" when the entry opens nothing
    bool operator==(const ListEntry&) const = default;
};

// Rows or tiles of artists, albums, playlists or users: roles `title`, `subtitle`,
// `coverUrl`, `link`. A new list replaces the old one in one reset.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists come from the screens that own them")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, CoverUrlRole, LinkRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(entries_.size()); }
    const QList<ListEntry>& entries() const { return entries_; }
    // Tells the views only when the list differs.
    void setEntries(const QList<ListEntry>& entries);

Q_SIGNALS:
    void countChanged();

private:
    QList<ListEntry> entries_;
};

} // namespace zefo
