#pragma once

namespace zefo::host {

class HostBridge;
class MainWindow;
struct HostState;

// close_window, is_window_maximized, minimize_window, set_close_to_tray,
// toggle_maximize_window, and the shell's drag service start_dragging.
void registerWindowCommands(HostBridge& bridge, MainWindow& window, HostState& state);

} // namespace zefo::host
