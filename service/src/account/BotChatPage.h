#pragma once

#include <QByteArray>
#include <QString>

// The simulated chat with the service's Telegram bot: the bot greets the user and offers the
// button "Войти в ZEFO", which confirms `code` for the Telegram account typed in the form.
QByteArray botChatPage(const QString& botUsername, const QString& code);
// The bot's answer after the button was pressed.
QByteArray botChatResultPage(const QString& message);
