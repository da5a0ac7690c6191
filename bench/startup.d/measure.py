"""Cold start to first frame and memory (PSS) of two programs, alternating runs."""
import os, subprocess, sys, tempfile, time, statistics, shutil

def pss_kib(pid):
    total = 0
    pids = [pid]
    try:
        children = open(f"/proc/{pid}/task/{pid}/children").read().split()
        pids += [int(c) for c in children]
    except OSError:
        pass
    for p in pids:
        try:
            for line in open(f"/proc/{p}/smaps_rollup"):
                if line.startswith("Pss:"):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total

def run_once(command):
    home = tempfile.mkdtemp(prefix="zefo-bench-")
    env = dict(os.environ)
    for name in ("home", "run", "config", "data", "cache"):
        os.makedirs(f"{home}/{name}", mode=0o700)
    env.update(HOME=f"{home}/home", XDG_RUNTIME_DIR=f"{home}/run", XDG_CONFIG_HOME=f"{home}/config",
               XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache",
               QT_QUICK_BACKEND="software", QT_LOGGING_RULES="zefo.startup.info=true",
               ZEFO_SERVICE_ORIGIN="http://127.0.0.1:9")
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    first_frame = None
    deadline = start + 30
    while time.monotonic() < deadline:
        line = proc.stderr.readline()
        if not line:
            break
        if "first frame after" in line:
            first_frame = (time.monotonic() - start) * 1000
            break
    time.sleep(1.5)  # let deferred start-up work settle before reading memory
    pss = pss_kib(proc.pid)
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
    shutil.rmtree(home, ignore_errors=True)
    if first_frame is None:
        sys.exit(f"no first frame from {command[0]}")
    return first_frame, pss

def main():
    program, reference, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
    runs = {"zefo": [], "minimal": []}
    run_once([reference]); run_once([program])  # warm the file cache for both alike
    for _ in range(repetitions):
        runs["minimal"].append(run_once([reference]))
        runs["zefo"].append(run_once([program]))
    frame = {k: statistics.median(t for t, _ in v) for k, v in runs.items()}
    pss = {k: statistics.median(m for _, m in v) / 1024 for k, v in runs.items()}
    frame_ratio = frame["zefo"] / frame["minimal"]
    extra = pss["zefo"] - pss["minimal"]
    print(f"first frame: {frame['zefo']:.0f} ms, ratio {frame_ratio:.2f} vs minimal window "
          f"{frame['minimal']:.0f} ms (budget 1.5)")
    print(f"memory (PSS): {pss['zefo']:.1f} MiB, ratio {pss['zefo'] / pss['minimal']:.2f} vs minimal "
          f"window {pss['minimal']:.1f} MiB, +{extra:.1f} MiB (budget +25 MiB)")
    sys.exit(0 if frame_ratio <= 1.5 and extra <= 25 else 1)

if __name__ == "__main__":
    main()
