# A sound server for the benchmarks, where scripts/lib/common.sh has none yet. Source it after
# scripts/lib/common.sh; it defines functions only.

# start_sound_server: a PulseAudio server whose only output (sink "null") plays nowhere, on a
# private socket in $XDG_RUNTIME_DIR; sets PULSE_SERVER.
declare -F start_sound_server >/dev/null || start_sound_server() {
    local dir
    dir=$(mktemp -d "$XDG_RUNTIME_DIR/pulse.XXXXXX")
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
        -L "module-null-sink sink_name=null" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    export PULSE_SERVER="unix:$dir/native"
    sleep 1
}
