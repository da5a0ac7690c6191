/*
 * Holds the tooltip text and shortcut attached to an item, signalling only real changes, and
 * splits a shortcut into its keys.
 */
#include "Tooltip.h"

#include <QStringList>

namespace zefo {

void TooltipAttached::setText(const QString& text) {
    if (text_ == text)
        return;
    text_ = text;
    emit textChanged();
}

void TooltipAttached::setShortcut(const QString& shortcut) {
    if (shortcut_ == shortcut)
        return;
    shortcut_ = shortcut;
    emit shortcutChanged();
}

QStringList shortcutKeys(const QString& shortcut) {
    QStringList keys;
    // "Ctrl + K" gives "Ctrl" and "K"; an empty shortcut gives an empty list.
    for (const QString& part : shortcut.split(QLatin1Char('+'))) {
        const QString key = part.trimmed();
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

} // namespace zefo
