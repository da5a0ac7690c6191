"""Hours of listening in minutes, with a restart of the service halfway.

    measure.py <service pid> <downtime seconds> <service command...> -- <program command...>

The program (zefo_soak_bench) prints "gauges", "sample", "outage", "recovered",
"unrecovered" and "count" lines. On "outage" the service is killed (SIGKILL, as a crash
would), left away for the downtime, started again with its command (same port, same data
directory) and the program is told "back" on its standard input. Prints the figures and exits
non-zero when PSS grew past its budget, threads or open files grew, or something did not
recover.
"""
import os, signal, statistics, subprocess, sys, time

SAMPLES_PER_LEVEL = 30
PSS_BUDGET = 1.10


def restart_service(pid, command, downtime, log):
    """Kills the service, waits out the downtime, starts it again; returns the new process."""
    os.kill(pid, signal.SIGKILL)
    time.sleep(downtime)
    service = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log, text=True)
    line = service.stdout.readline()
    if not line.startswith("listening on "):
        sys.exit(f"the service did not start again: {line!r}")
    print(f"  service back after {downtime:.0f} s away: {line.split()[2]}", file=sys.stderr)
    return service


def main():
    pid, downtime, rest = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
    split = rest.index("--")
    service_command, program = rest[:split], rest[split + 1:]
    log = open(os.environ.get("SOAK_LOG", os.devnull), "a")
    proc = subprocess.Popen(program, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log,
                            text=True)
    gauges, samples, recovered, unrecovered, counts = {}, [], {}, {}, {}
    marks = {}  # where in the samples each gauge reading came
    service = None
    started = time.monotonic()
    try:
        for line in proc.stdout:
            fields = line.split()
            if not fields:
                continue
            kind = fields[0]
            if kind == "gauges":
                gauges[fields[1]] = (float(fields[2]), int(fields[3]), int(fields[4]))
                marks[fields[1]] = len(samples)
                print(f"  {line.strip()}", file=sys.stderr)
            elif kind == "sample":
                samples.append((float(fields[1]), float(fields[2])))
            elif kind == "outage":
                print(f"  outage after {time.monotonic() - started:.0f} s", file=sys.stderr)
                service = restart_service(pid, service_command, downtime, log)
                proc.stdin.write("back\n")
                proc.stdin.flush()
            elif kind == "recovered":
                recovered[fields[1]] = (int(fields[2]), " ".join(fields[3:]))
            elif kind == "unrecovered":
                unrecovered[fields[1]] = " ".join(fields[2:])
            elif kind in ("stall", "wave-ran-out", "still-stopped"):
                print(f"  {line.strip()}", file=sys.stderr)
            elif kind == "count":
                counts[fields[1]] = int(fields[2])
        status = proc.wait()
    finally:
        if proc.poll() is None:
            proc.kill()
        if service:
            service.terminate()
            service.wait()
    if "start" not in gauges or "end" not in gauges:
        sys.exit(f"{program[0]} ended early (exit {status}); its output is in "
                 f"{os.environ.get('SOAK_LOG')}")

    ok = True
    minutes = (time.monotonic() - started) / 60
    print(f"{counts.get('changes', 0)} track changes ({counts.get('crossfades', 0)} crossfades, "
          f"{counts.get('skips', 0)} skips), {counts.get('lyrics', 0)} lyrics views, "
          f"{counts.get('pages', 0)} pages, {counts.get('queue-edits', 0)} queue edits in "
          f"{minutes:.1f} minutes; queue at the end {counts.get('queue-length', 0)} tracks")
    start, end = gauges["start"], gauges["end"]
    peak = max(pss for _, pss in samples) if samples else end[0]
    # PSS swings by tens of MiB with the audio engine's buffers and the covers in use, so
    # one reading says little: the start and the end are each the median of a minute of
    # samples (every 2 s), the first minute after the settled start and the last one.
    settled = [pss for _, pss in samples[marks.get("start", 0):]]
    window = min(SAMPLES_PER_LEVEL, max(1, len(settled) // 3))
    start_level = statistics.median(settled[:window]) if settled else start[0]
    end_level = statistics.median(settled[-window:]) if settled else end[0]
    ratio = end_level / start_level
    print(f"pss start: {start_level:.1f} MiB (median of {window} samples after a first round "
          f"of everything; {start[0]:.1f} MiB at the mark)")
    print(f"pss end: {end_level:.1f} MiB (median of the last {window} samples; {end[0]:.1f} MiB "
          f"at the mark), ratio {ratio:.3f} (budget {PSS_BUDGET}); peak {peak:.1f} MiB over "
          f"{len(samples)} samples")
    ok &= ratio <= PSS_BUDGET
    if samples:
        # The course of PSS, so that a slow climb shows apart from the first rounds' growth.
        marks = [samples[min(len(samples) - 1, len(samples) * k // 8)] for k in range(9)]
        print("pss over the run: " + ", ".join(f"{pss:.0f} MiB at {t:.0f} s" for t, pss in marks))
    for index, name in ((1, "threads"), (2, "open files")):
        grew = end[index] > start[index]
        ok &= not grew
        print(f"{name}: {start[index]} at start, {end[index]} at end"
              f"{' (GREW)' if grew else ''}")
    for what, (ms, how) in recovered.items():
        print(f"recovered {what}: {ms / 1000:.2f} s after the service was back"
              f"{' (' + how.replace('-', ' ') + ')' if how else ''}")
    for what, state in unrecovered.items():
        ok = False
        print(f"NOT RECOVERED {what}: {state}")
    if counts.get("wave-restarts", 0):
        print(f"wave started afresh {counts['wave-restarts']} times, once it had queued the "
              f"whole catalogue")
    for what in ("stalls-before-outage", "stalls-after-outage", "lyrics-missed"):
        if counts.get(what, 0):
            ok = False
            print(f"{what.replace('-', ' ')}: {counts[what]}")
    if status != 0 and ok:
        ok = False
        print(f"{program[0]} exited {status}")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
