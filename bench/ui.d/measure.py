"""Scroll frame rate and memory (PSS) of the track list and the minimal list, alternating runs.

    measure.py <label> <program command> -- <reference command> -- <repetitions>

Each command prints "frames <n> seconds <s>" when its scroll is done and stays up until
stopped; its memory is read then, where the scroll left it. The whole client first prints
"rest <MiB>", its memory before the first scrolled frame: its scroll's memory is judged
against that instead of the minimal list.
"""
import os, statistics, subprocess, sys, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup.d"))
from measure import pss_kib  # noqa: E402  (the same reading as bench/startup)

FPS_BUDGET = 0.9
PSS_BUDGET_MIB = 40


def run_once(command):
    env = dict(os.environ, QT_QUICK_BACKEND="software")
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    try:
        line = proc.stdout.readline()  # blocks until the scroll ends
        rest = None
        if line.startswith("rest "):  # the whole client's memory before its first scrolled frame
            rest = float(line.split()[1])
            line = proc.stdout.readline()
        fields = line.split()
        if len(fields) != 4 or fields[0] != "frames":
            proc.kill()
            sys.exit(f"no scroll result from {command[0]}: {line!r}\n{proc.stderr.read()}")
        frames, seconds = int(fields[1]), float(fields[3])
        time.sleep(1.0)  # let the last image loads land before reading memory
        pss = pss_kib(proc.pid) / 1024
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return frames / seconds, pss, frames, rest


def main():
    label, args = sys.argv[1], sys.argv[2:]
    first = args.index("--")
    second = args.index("--", first + 1)
    program, reference = args[:first], args[first + 1:second]
    repetitions = int(args[second + 1])
    runs = {"program": [], "reference": []}
    for _ in range(repetitions):
        runs["reference"].append(run_once(reference))
        runs["program"].append(run_once(program))
        print("  " + ", ".join(f"{name} {fps:.1f} fps {pss:.1f} MiB ({frames} frames)"
                               for name, (fps, pss, frames, _) in
                               ((k, v[-1]) for k, v in runs.items())), file=sys.stderr)
    fps = {k: statistics.median(r[0] for r in v) for k, v in runs.items()}
    pss = {k: statistics.median(r[1] for r in v) for k, v in runs.items()}
    ratio = fps["program"] / fps["reference"]
    extra = pss["program"] - pss["reference"]
    print(f"{label} frame rate: {fps['program']:.1f} fps, ratio {ratio:.2f} vs minimal list "
          f"{fps['reference']:.1f} fps (budget ≥ {FPS_BUDGET})")
    print(f"{label} memory (PSS): {pss['program']:.1f} MiB, +{extra:.1f} MiB vs minimal list "
          f"{pss['reference']:.1f} MiB (budget +{PSS_BUDGET_MIB} MiB)")
    judged = extra
    rests = [r[3] for r in runs["program"] if r[3] is not None]
    if rests:
        # A whole client (player, audio engine, every screen's types) idles far above a bare
        # list, so what the scroll itself costs is judged against the client at rest.
        rest = statistics.median(rests)
        judged = pss["program"] - rest
        print(f"{label} memory of the scroll: +{judged:.1f} MiB over the client at rest "
              f"{rest:.1f} MiB (budget +{PSS_BUDGET_MIB} MiB)")
    sys.exit(0 if ratio >= FPS_BUDGET and judged <= PSS_BUDGET_MIB else 1)


if __name__ == "__main__":
    main()
