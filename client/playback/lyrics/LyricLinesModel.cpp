/*
 * Serves the lyric lines to a QML list as a flat, read-only model that is replaced as a whole.
 */
#include "LyricLinesModel.h"

namespace zefo {

void LyricLinesModel::setLines(const QList<LyricLine>& lines) {
    if (lines == lines_)
        return;
    // Lines change only with the track: the whole list is new.
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

int LyricLinesModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant LyricLinesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LyricLine& line = lines_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return line.text;
    case TimeMsRole:
        // QML gets a plain number: −1 marks a line without a time, as 0 is a real start time.
        return line.timeMs.value_or(-1);
    case IsBreakRole:
        // A line of nothing but spaces counts as a break too.
        return line.text.trimmed().isEmpty();
    default:
        return {};
    }
}

QHash<int, QByteArray> LyricLinesModel::roleNames() const {
    return {{TextRole, "text"}, {TimeMsRole, "timeMs"}, {IsBreakRole, "isBreak"}};
}

} // namespace zefo
