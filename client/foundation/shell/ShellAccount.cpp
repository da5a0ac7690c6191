/*
 * Gives QML the account singleton and signals a new summary only when it differs from the one
 * held, since that single signal re-evaluates all five properties.
 */
#include "ShellAccount.h"

#include <QQmlEngine>

namespace zefo {

ShellAccount* ShellAccount::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* instance = QmlSingleton<ShellAccount>::get())
        return instance;
    return new ShellAccount(engine);
}

void ShellAccount::setSummary(const AccountSummary& summary) {
    if (summary_ == summary)
        return;
    summary_ = summary;
    emit changed();
}

} // namespace zefo
