#pragma once

#include "core/Result.h"
#include "core/User.h"

class ServiceContext;

// The account of a Telegram user; an unknown Telegram id gets a new account under the access
// mode: "open" → active, "approval" → pending, "closed" → 403 registration_closed.
Result<User> telegramAccount(ServiceContext& context, qint64 telegramId, const QString& username);
