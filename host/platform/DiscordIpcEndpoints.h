#pragma once

#include <QStringList>

namespace zefo::host {

// Where Discord's local IPC endpoints may be, in the order to try them; each name is
// handed to QLocalSocket as it is.
// Linux: the Unix sockets discord-ipc-0 … discord-ipc-9, for each index looked for in
// $XDG_RUNTIME_DIR, $TMPDIR, $TMP, $TEMP and /tmp, and in each of those also under
// app/com.discordapp.Discord/ (Flatpak) and snap.discord/ (Snap).
// Windows: the named pipes discord-ipc-0 … discord-ipc-9.
QStringList discordIpcEndpoints();

} // namespace zefo::host
