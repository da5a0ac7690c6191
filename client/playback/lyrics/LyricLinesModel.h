#pragma once

#include "LyricsRecords.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The lines of the shown lyrics for the panel's list: text, start time (−1 when the line
// has none) and whether the line is a pause between verses.
class LyricLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { TextRole = Qt::UserRole + 1, TimeMsRole, IsBreakRole };

    using QAbstractListModel::QAbstractListModel;

    // A new set of lines replaces the old one; the same lines change nothing.
    void setLines(const QList<LyricLine>& lines);
    const QList<LyricLine>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<LyricLine> lines_;
};

} // namespace zefo
