"""CPU and memory while listening: the client against the minimal player, once on the
renderer Qt picks by default and once with the software scene graph forced.

    measure.py <origin> <token> <program command> -- <reference command>

The program prints "track <id>" when the wave plays, then "cpu <phase> <share>" and
"pss <moment> <MiB>" lines; the reference takes the same track's stream as its last argument
and prints the same kinds of lines.
"""
import json, os, subprocess, sys, urllib.parse, urllib.request

SHOWN_BUDGET = 1.5
HIDDEN_BUDGET = 1.3
PSS_BUDGET_MIB = 40
SKIP_BUDGET = 1.10
PAUSED_BUDGET = 0.01


def stream_url(origin, token, track_id):
    """The stream the client played: a catalogue track's own, or a video's signed link."""
    if track_id.isdigit():
        return f"{origin}/media/tracks/{track_id}/source"
    video = track_id.removeprefix("ytmusic:")
    request = urllib.request.Request(
        f"{origin}/ytmusic/stream-link/{urllib.parse.quote(video)}",
        headers={"Authorization": f"Bearer {token}"})
    return origin + json.load(urllib.request.urlopen(request))["stream_path"]


def run(command, env):
    """Runs a command to its end; returns ({kind: {name: value}}, the track it played)."""
    log = open(os.environ.get("LISTEN_LOG", os.devnull), "a")
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=log, text=True)
    figures, track = {}, None
    for line in proc.stdout:
        fields = line.split()
        if len(fields) == 2 and fields[0] == "track":
            track = fields[1]
        elif len(fields) == 3:
            figures.setdefault(fields[0], {})[fields[1]] = float(fields[2])
            print(f"    {' '.join(fields)}", file=sys.stderr)
    if proc.wait() != 0:
        sys.exit(f"{command[0]} failed (exit {proc.returncode}); its output is in "
                 f"{os.environ.get('LISTEN_LOG')}")
    return figures, track


def check(label, value, limit, text):
    ok = value <= limit
    print(f"  {label}: {text} ({'within' if ok else 'OVER'} budget)")
    return ok


def main():
    origin, token, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    split = args.index("--")
    program, reference = args[:split], args[split + 1:]
    ok = True
    # LISTEN_RENDERERS="software" measures one renderer only (a quicker look while tuning).
    for renderer in os.environ.get("LISTEN_RENDERERS", "default software").split():
        env = dict(os.environ)
        env.pop("QT_QUICK_BACKEND", None)
        if renderer == "software":
            env["QT_QUICK_BACKEND"] = "software"
        print(f"renderer: {renderer}", file=sys.stderr)
        app, track = run(program, env)
        url = stream_url(origin, token, track)
        ref, _ = run(reference + [url], env)
        cpu, pss = app["cpu"], app["pss"]
        print(f"{renderer} renderer (minimal player: {ref['cpu']['shown'] * 100:.1f} % shown, "
              f"{ref['cpu']['hidden'] * 100:.1f} % hidden, {ref['pss']['playing']:.1f} MiB)")
        for page in ("wave", "library"):
            ratio = cpu[page] / ref["cpu"]["shown"]
            ok &= check(f"CPU shown on the {page} page", ratio, SHOWN_BUDGET,
                        f"{cpu[page] * 100:.1f} % of a core, ratio {ratio:.2f} "
                        f"(budget ≤ {SHOWN_BUDGET})")
        ratio = cpu["hidden"] / ref["cpu"]["hidden"]
        ok &= check("CPU hidden", ratio, HIDDEN_BUDGET,
                    f"{cpu['hidden'] * 100:.1f} % of a core, ratio {ratio:.2f} "
                    f"(budget ≤ {HIDDEN_BUDGET})")
        ok &= check("CPU paused and shown", cpu["paused"], PAUSED_BUDGET,
                    f"{cpu['paused'] * 100:.2f} % of a core (budget ≤ 1 %)")
        extra = pss["playing"] - ref["pss"]["playing"]
        ok &= check("PSS playing", extra, PSS_BUDGET_MIB,
                    f"{pss['playing']:.1f} MiB, +{extra:.1f} MiB (budget +{PSS_BUDGET_MIB} MiB)")
        ratio = pss["skipped"] / pss["first"]
        ok &= check("PSS after the skips", ratio, SKIP_BUDGET,
                    f"{pss['skipped']:.1f} MiB, ratio {ratio:.2f} to the first track "
                    f"(budget ≤ {SKIP_BUDGET})")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
