#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace zefo {

class HostCommands;

// Opens an address with the system's default handler: through the host's open-URL command
// inside the desktop shell, through the platform's opener otherwise. Throws
// HostCommandError when the address could not be opened.
QCoro::Task<> openExternal(HostCommands* host, QString url);

} // namespace zefo
