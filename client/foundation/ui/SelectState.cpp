/*
 * Keeps a select's options, current value, open flag and active row together and signals each
 * change. The listed rows are worked out on every call from values_, labels_ and value_ by leaving
 * out the current value, so active_ and the index given to pick() count in that shortened list,
 * not in values_. A choice is only announced through picked(); value_ stays as it is until
 * setValue() is called.
 */
#include "SelectState.h"

namespace zefo {

void SelectState::setValues(const QStringList& values) {
    if (values_ == values)
        return;
    values_ = values;
    emit optionsChanged();
    emit listChanged();
}

void SelectState::setLabels(const QStringList& labels) {
    if (labels_ == labels)
        return;
    labels_ = labels;
    emit optionsChanged();
    emit listChanged();
}

void SelectState::setValue(const QString& value) {
    if (value_ == value)
        return;
    value_ = value;
    emit valueChanged();
    emit listChanged();
}

QString SelectState::currentLabel() const {
    // Labels pair with values by position. A labels list that is too short falls back to the raw
    // value, and a value_ that is not among values_ gives an empty string.
    const qsizetype index = values_.indexOf(value_);
    return index >= 0 ? labels_.value(index, value_) : QString();
}

QStringList SelectState::listedValues() const {
    QStringList listed;
    for (const QString& v : values_)
        if (v != value_)
            listed << v;
    return listed;
}

// Must skip the same entries in the same order as listedValues(), so that one index names the same
// row in both. With values a, b, c, labels A, B and current value b, the result is A, c.
QStringList SelectState::listedLabels() const {
    QStringList listed;
    for (qsizetype i = 0; i < values_.size(); ++i)
        if (values_[i] != value_)
            listed << labels_.value(i, values_[i]);
    return listed;
}

void SelectState::setActiveIndex(int index) {
    if (active_ == index)
        return;
    active_ = index;
    emit activeIndexChanged();
}

void SelectState::setOpen(bool open) {
    if (open_ == open)
        return;
    open_ = open;
    emit openChanged();
}

bool SelectState::openPanel() {
    if (!canOpen())
        return false;
    setActiveIndex(0);
    setOpen(true);
    return true;
}

void SelectState::toggle() {
    if (open_)
        close();
    else
        openPanel();
}

void SelectState::close() {
    setOpen(false);
    setActiveIndex(-1);
}

void SelectState::pick(int listedIndex) {
    const QStringList listed = listedValues();
    if (listedIndex < 0 || listedIndex >= listed.size())
        return;
    const QString chosen = listed[listedIndex];
    // Closing first means that handlers of picked() already see the panel shut and the active
    // index at -1.
    close();
    emit picked(chosen);
    emit focusTriggerRequested();
}

bool SelectState::handleKey(int key) {
    if (!open_) {
        switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            openPanel();
            return true;
        default:
            return false;
        }
    }
    const int count = int(listedValues().size());
    switch (key) {
    case Qt::Key_Down:
        // Wraps past the end: with 3 rows, active 2 gives (2 + 1) % 3 = 0. The test on count also
        // avoids a modulo by zero.
        setActiveIndex(count ? (active_ + 1) % count : -1);
        return true;
    case Qt::Key_Up:
        // Adding count keeps the left side from going negative: with 3 rows, active 0 gives (0 - 1
        // + 3) % 3 = 2.
        setActiveIndex(count ? (active_ - 1 + count) % count : -1);
        return true;
    case Qt::Key_Home:
        setActiveIndex(count ? 0 : -1);
        return true;
    case Qt::Key_End:
        setActiveIndex(count - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no active row (-1) pick() returns early and the panel stays open, yet the key still
        // counts as used.
        pick(active_);
        return true;
    case Qt::Key_Escape:
        close();
        emit focusTriggerRequested();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        close();
        return false; // focus moves on as usual
    default:
        return false;
    }
}

} // namespace zefo
