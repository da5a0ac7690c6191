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

# A tray host, so the system tray is really there.
start_tray_host() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 \
        --transparent false >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    sleep 0.5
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

# Isolated home, runtime, config and data directories under $1.
use_private_home() {
    local base=$1
    export HOME="$base/home" XDG_RUNTIME_DIR="$base/run" XDG_CONFIG_HOME="$base/config" \
        XDG_DATA_HOME="$base/data" XDG_CACHE_HOME="$base/cache"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset XDG_CURRENT_DESKTOP
}
