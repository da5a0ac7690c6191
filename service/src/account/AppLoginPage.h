#pragma once

#include <QByteArray>

// The site's /app-login page: signs in with e-mail and password, calls /auth/app/handoff with
// the page's challenge and sends the browser to zefo://auth?code=….
QByteArray appLoginPage();
