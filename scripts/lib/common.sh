# Shared helpers of scripts/run and scripts/test. Source it; it defines functions only.

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

# build <dir> [cmake args...]: configure once, then build everything.
build_project() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
    cmake --build "$dir" -j "$(nproc)"
}

# Every process we start is remembered here and stopped by stop_started.
STARTED_PIDS=()
stop_started() {
    local pid
    for pid in "${STARTED_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${STARTED_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    STARTED_PIDS=()
}

# A private X server on a free display number (never a fixed one: machines are shared).
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    local display
    read -r display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display"
}

# wait_until <seconds> <command...>: runs the command every 0.1 s until it succeeds; fails
# when it has not within the time.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A tray host, so the system tray is really there: ready once it owns the tray selection.
start_tray_host() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 \
        --transparent false >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    wait_until 10 xprop -name panel WM_CLASS ||
        echo "warning: the tray host did not come up" >&2
}

# A window manager on $DISPLAY, as a listener's desktop has: it focuses new windows, so the
# first key press or click a fresh window gets reaches it. Ready once it announces itself
# on the root window (_NET_SUPPORTING_WM_CHECK).
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        echo "warning: the window manager did not come up" >&2
}

# A sound server of our own with a null sink, so libmpv's default output plays into a real
# device. Clients reach it through PULSE_SERVER whatever home they run in; anonymous access
# because each program under test has a home (and cookie) of its own. Needs XDG_RUNTIME_DIR.
start_sound_server() {
    local socket=$XDG_RUNTIME_DIR/sound/native
    mkdir -p "$XDG_RUNTIME_DIR/sound"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
        -L "module-null-sink sink_name=null" \
        -L "module-native-protocol-unix socket=$socket auth-anonymous=1" >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    export PULSE_SERVER=unix:$socket
    wait_until 10 pactl info ||
        echo "warning: the sound server did not come up" >&2
}

# The accessibility bus of the session bus (at-spi-bus-launcher, which starts the registry on
# it), as a desktop session has: assistive technology and the tests find programs through it.
# Start it after the X server and the session bus: it publishes its address on the display.
# Qt programs join it when started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (the end-to-end
# tests set it for the program they drive).
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    # Asks without activating: a call to org.a11y.Bus itself would start a second launcher.
    wait_until 10 sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus |
        grep -q "boolean true"' ||
        echo "warning: the accessibility bus did not come up" >&2
}

# A private session bus, and an unlocked keyring on it fed a throw-away password.
start_session_bus() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(echo "$out" | sed -n 1p)
    STARTED_PIDS+=($(echo "$out" | sed -n 2p))
}

start_keyring() {
    local out
    out=$(printf '%s' "throwaway-$RANDOM$RANDOM" |
        gnome-keyring-daemon --unlock --components=secrets 2>/dev/null) || return 0
    local pid
    pid=$(echo "$out" | sed -n 's/^GNOME_KEYRING_PID=//p')
    [ -n "$pid" ] && STARTED_PIDS+=("$pid")
    # Without that line a bare `export` would print the whole environment into the log.
    local control
    control=$(echo "$out" | sed -n 's/^GNOME_KEYRING_CONTROL=//p')
    [ -n "$control" ] && export GNOME_KEYRING_CONTROL="$control"
    return 0
}

# What a listener's desktop session has, private to this run: an X server with a window
# manager and a tray host, a session bus with an unlocked keyring and the accessibility bus,
# and a sound server. The X server comes first: what the bus starts inherits its DISPLAY.
# Needs use_private_home first.
start_private_desktop() {
    start_xvfb
    start_window_manager
    start_tray_host
    start_session_bus
    start_keyring
    start_accessibility_bus
    start_sound_server
}

# Isolated home, runtime, config and data directories under $1.
use_private_home() {
    local base=$1
    export HOME="$base/home" XDG_RUNTIME_DIR="$base/run" XDG_CONFIG_HOME="$base/config" \
        XDG_DATA_HOME="$base/data" XDG_CACHE_HOME="$base/cache"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset XDG_CURRENT_DESKTOP
}
