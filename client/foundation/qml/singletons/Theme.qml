pragma Singleton
import QtQuick
import Zefo.Foundation

// The design tokens: one dark scheme, sizes in pixels at 16 px per rem. Colours given in
// OKLCH are converted to sRGB here once (the avatar's run-time colours use Oklch in C++).
QtObject {
    readonly property real rem: 16

    // Motion. Every animation reads its duration through `duration()` so that the system's
    // reduced-motion setting switches transitions and loops off in one place.
    readonly property bool reducedMotion: Platform.reducedMotion
    readonly property int fast: 150
    readonly property int base: 200
    readonly property int slow: 300
    readonly property var easeOut: [0.22, 1, 0.36, 1, 1, 1]
    readonly property var easeInOut: [0.65, 0, 0.35, 1, 1, 1]
    readonly property var springy: [0.34, 1.56, 0.64, 1, 1, 1]
    function duration(ms: int): int { return reducedMotion ? 0 : ms }
    // Loops that run on their own (pulses, shimmers, spinners) run only while motion is
    // welcome and the window can be seen: a hidden window costs no frames.
    readonly property bool loopsRun: !reducedMotion && Platform.windowShown

    // Control heights.
    readonly property real heightSm: 2.25 * rem
    readonly property real heightMd: 2.75 * rem
    readonly property real heightLg: 2.875 * rem
    readonly property real heightTopBar: 3 * rem

    // Spacing steps 1…9: 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 2.75, 3.5 rem.
    readonly property real space1: 4
    readonly property real space2: 8
    readonly property real space3: 12
    readonly property real space4: 16
    readonly property real space5: 20
    readonly property real space6: 24
    readonly property real space7: 32
    readonly property real space8: 44
    readonly property real space9: 56
    readonly property real gutter: 2 * rem

    // Layering.
    readonly property int zSticky: 10
    readonly property int zPlayer: 20
    readonly property int zDropdown: 30
    readonly property int zOverlay: 40
    readonly property int zTooltip: 60

    // Colours.
    readonly property color background: "#111111"        // oklch(17.76% 0 0)
    readonly property color accent: "#56eea0"            // oklch(85% 0.17 157)
    readonly property color accentHover: "#5defa4"       // 4 % lighter
    readonly property color accentPressed: "#4fdb93"     // 8 % darker
    readonly property color accentText: "#0b1a12"        // dark text on the accent
    readonly property color error: "#fc5855"             // oklch(68% 0.2 25)
    readonly property color text: "#f2f2f2"
    readonly property color textMuted: "#9a9a9a"
    readonly property color textFaint: "#6b6b6b"
    readonly property color surface: "#191919"
    readonly property color surfaceRaised: "#222222"
    readonly property color panel: "#1c1c1c"
    readonly property color border: Qt.rgba(1, 1, 1, 0.08)
    readonly property color glass: Qt.rgba(1, 1, 1, 0.06)
    readonly property color hover: Qt.rgba(1, 1, 1, 0.08)
    readonly property color selected: Qt.rgba(1, 1, 1, 0.12)
    readonly property color skeleton: Qt.rgba(1, 1, 1, 0.07)
    readonly property color focusRing: Qt.rgba(0.34, 0.93, 0.63, 0.7)

    function tint(c: color, a: real): color { return Qt.rgba(c.r, c.g, c.b, a) }

    // Type.
    readonly property string fontFamily: "Onest"
    readonly property string codeFontFamily: "JetBrains Mono"
    readonly property real fontXs: 0.8125 * rem
    readonly property real fontSm: 0.9375 * rem
    readonly property real fontMd: rem
    readonly property real fontBase: 1.0625 * rem
    readonly property real fontLg: 1.125 * rem
    readonly property real fontXl: 1.5 * rem
    // clamp(2.5rem, 5vw, 3.5rem) for a window `width` wide.
    function fontDisplay(width: real): real { return Math.max(2.5 * rem, Math.min(0.05 * width, 3.5 * rem)) }
    readonly property int regular: 400
    readonly property int medium: 500
    readonly property int semibold: 600
    readonly property int strong: 700
    readonly property int heavy: 800
}
