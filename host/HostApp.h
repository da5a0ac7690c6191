#pragma once

namespace zefo::host {

// The whole desktop program: single-instance guard, host state and services, the main
// window with the client, the tray and the scheme registration, then the event loop.
int runHost(int argc, char** argv);

} // namespace zefo::host
