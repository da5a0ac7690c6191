# The substitute service with its large library, for the benchmarks. Source it after
# scripts/lib/common.sh; it defines functions only.

# start_large_service <service binary> <work dir> [storage option...]: starts it on a free port
# with an in-memory database (or the storage options given, e.g. --data-dir DIR) and sets
# SERVICE_ORIGIN, SERVICE_PID and SERVICE_PASSWORD (the demo accounts' password).
start_large_service() {
    local binary=$1 work=$2
    shift 2
    local storage=("$@")
    [ ${#storage[@]} -gt 0 ] || storage=(--memory)
    SERVICE_PASSWORD=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    ZEFO_DEMO_PASSWORD=$SERVICE_PASSWORD "$binary" --port 0 "${storage[@]}" --seed-large \
        >"$work/service.out" 2>"$work/service.err" &
    SERVICE_PID=$!
    STARTED_PIDS+=($SERVICE_PID)
    for _ in $(seq 1 100); do
        grep -q '^listening on ' "$work/service.out" 2>/dev/null && break
        sleep 0.2
    done
    SERVICE_ORIGIN=$(awk 'NR==1 {print $3}' "$work/service.out")
    [ -n "$SERVICE_ORIGIN" ] || { echo "the service did not start" >&2; cat "$work/service.err" >&2; return 2; }
}

# listener_token: signs the demo listener in and prints the session token.
listener_token() {
    python3 - "$SERVICE_ORIGIN" "$SERVICE_PASSWORD" <<'PY'
import json, sys, urllib.request
origin, password = sys.argv[1:]
login = urllib.request.Request(origin + "/auth/login", method="POST",
    data=json.dumps({"email": "listener@zefo.test", "password": password}).encode(),
    headers={"Content-Type": "application/json"})
print(json.load(urllib.request.urlopen(login))["token"])
PY
}
