"""Time to the first frame with rows of four screens, the client against the minimal page,
alternating runs; and the client's memory (PSS) after the first openings and after more.

    measure.py <program command> -- <reference command> -- <repetitions>

Both commands print "open <screen> <ms>" lines; the program also "again <screen> <ms>" and
"pause first" / "pause after", where it waits for a line on its input while memory is read.
"""
import os, statistics, subprocess, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup.d"))
from measure import pss_kib  # noqa: E402  (the same reading as bench/startup)

TIME_BUDGET = 1.5
GROWTH_BUDGET = 0.05
KEY_BUDGET = 2.0
SCREENS = ("search", "album", "artist", "playlist", "library")


def start(command):
    env = dict(os.environ, QT_QUICK_BACKEND="software")
    return subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True)


def read_until(proc, stop, result):
    """Collects "<kind> <screen> <ms>" lines into result[kind][screen] up to the line `stop`."""
    for line in proc.stdout:
        fields = line.split()
        if line.strip() == stop:
            return
        if len(fields) == 3:
            result.setdefault(fields[0], {}).setdefault(fields[1], []).append(float(fields[2]))
    if stop:
        sys.exit(f"the program ended before '{stop}' (exit {proc.wait()})")


def run_reference(command, times):
    proc = start(command)
    read_until(proc, None, times)
    if proc.wait() != 0:
        sys.exit("the minimal page failed")


def run_program(command, times, memory):
    proc = start(command)
    try:
        read_until(proc, "pause first", times)
        first = pss_kib(proc.pid) / 1024
        proc.stdin.write("\n"); proc.stdin.flush()
        read_until(proc, "pause after", times)
        after = pss_kib(proc.pid) / 1024
        proc.stdin.write("\n"); proc.stdin.flush()
        proc.wait(30)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    memory.append((first, after))
    print(f"  PSS {first:.1f} MiB after the first openings, {after:.1f} MiB after the rest",
          file=sys.stderr)


def chunks(values, count):
    size = len(values) // count
    return [values[i * size:(i + 1) * size] for i in range(count)]


def main():
    args = sys.argv[1:]
    first = args.index("--")
    second = args.index("--", first + 1)
    program, reference = args[:first], args[first + 1:second]
    repetitions = int(args[second + 1])
    ours, theirs, memory = {}, {}, []
    for _ in range(repetitions):
        run_reference(reference, theirs)
        run_program(program, ours, memory)
        print("  " + ", ".join(f"{s} {ours['open'][s][-1]:.0f}/{theirs['open'][s][-1]:.0f} ms"
                               for s in SCREENS), file=sys.stderr)
    ok = True
    for screen in SCREENS:
        mine = statistics.median(ours["open"][screen])
        ref = statistics.median(theirs["open"][screen])
        again = statistics.median(ours.get("again", {}).get(screen, [float("nan")]))
        ratio = mine / ref
        ok &= ratio <= TIME_BUDGET
        print(f"{screen}: {mine:.0f} ms to rows, ratio {ratio:.2f} vs minimal page {ref:.0f} ms "
              f"(budget ≤ {TIME_BUDGET}); later openings {again:.0f} ms")
    print("  keystrokes " + " ".join(f"{ms:.0f}" for ms in ours["key"]["filter"]) + " ms; minimal "
          + " ".join(f"{ms:.0f}" for ms in theirs["key"]["filter"]) + " ms", file=sys.stderr)
    # Each keystroke against the same keystroke of the minimal list (the first letter narrows
    # 10,011 rows for both), medians of the runs; the worst of them is reported.
    ours_keys = list(zip(*chunks(ours["key"]["filter"], repetitions)))
    their_keys = list(zip(*chunks(theirs["key"]["filter"], repetitions)))
    ratios = [statistics.median(o) / statistics.median(t) for o, t in zip(ours_keys, their_keys)]
    worst = max(range(len(ratios)), key=lambda k: ratios[k])
    ok &= ratios[worst] <= KEY_BUDGET
    print(f"filter keystroke: worst is letter {worst + 1}, {statistics.median(ours_keys[worst]):.0f} ms "
          f"to its frame, ratio {ratios[worst]:.2f} vs minimal list "
          f"{statistics.median(their_keys[worst]):.0f} ms (budget ≤ {KEY_BUDGET})")
    pss_first = statistics.median(m[0] for m in memory)
    pss_after = statistics.median(m[1] for m in memory)
    growth = pss_after / pss_first - 1
    ok &= growth <= GROWTH_BUDGET
    print(f"memory (PSS): {pss_first:.1f} MiB after the first openings, {pss_after:.1f} MiB after "
          f"the openings that follow, growth {growth * 100:+.1f} % (budget ≤ "
          f"{GROWTH_BUDGET * 100:.0f} %)")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
