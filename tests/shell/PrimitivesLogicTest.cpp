// The logic behind the primitives: avatar colours, segmented-bar geometry, the select's
// keyboard rules, tooltip placement, springs and the attached panel outline.
#include "ui/AttachedPanelPath.h"
#include "ui/AvatarStyle.h"
#include "ui/Oklch.h"
#include "ui/SegmentedMath.h"
#include "ui/SelectState.h"
#include "ui/Spring.h"
#include "ui/Tooltip.h"
#include "ui/TooltipPlacement.h"

#include <QSignalSpy>
#include <QTest>

using namespace zefo;

// Compares the results of plain functions and of the select's state object with fixed numbers,
// colours and path strings, with no window or QML engine. Slots whose names end in _data fill a
// table, and QTest runs the slot of the same base name once for each row, fetching the columns by
// name. The other slots call the code directly. No slot keeps state for the next, so they can run
// alone or in another order.
class PrimitivesLogicTest : public QObject {
    Q_OBJECT

private slots:
    // The expected hue is a hash over the code points of the trimmed name, h = h * 31 + code,
    // taken modulo 360. A name with nothing left after trimming counts as "?", whose code is 63,
    // hence hue 63 for both the empty and the blank row.
    void avatarHue_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("hue");
        QTest::addColumn<QString>("initial");
        QTest::addRow("empty") << "" << 63 << "?";
        QTest::addRow("blank") << "   " << 63 << "?";
        QTest::addRow("one letter") << "a" << 97 << "A";
        // Only the initial is upper-cased; the hash sees the letter as typed, so "a" gives 97 and
        // "A" gives 65 under the same initial.
        QTest::addRow("case matters") << "A" << 65 << "A";
        QTest::addRow("trimmed") << "  ab " << (97 * 31 + 98) % 360 << "A";
        QTest::addRow("Cyrillic") << "юля" << int(((0x44eu * 31 + 0x43bu) * 31 + 0x44fu) % 360u)
                                  << "Ю";
        // Beyond the basic plane a character is one code point, not two UTF-16 units.
        QTest::addRow("emoji") << "😀x" << int((0x1f600u * 31 + 'x') % 360u) << "😀";
        // 32-bit wrap-around: 31^7 overflows.
        QTest::addRow("long") << "listener@zefo.test" << [] {
            // The sum must be unsigned and 32 bits wide: it wraps modulo 2^32 by definition, where
            // a signed sum would be undefined and a wider one would end on another hue.
            quint32 h = 0;
            for (char c : QByteArray("listener@zefo.test"))
                h = h * 31 + quint32(c);
            // The remainder is taken once, after the last character. Reducing at each step would
            // avoid the wrap-around and so give a different result for long names.
            return int(h % 360);
        }() << "L";
    }
    void avatarHue() {
        QFETCH(QString, name);
        QFETCH(int, hue);
        QFETCH(QString, initial);
        // The namespace is spelled out because this slot has the same name and hides the free
        // function inside the class.
        QCOMPARE(zefo::avatarHue(name), hue);
        QCOMPARE(avatarInitial(name), initial);
        AvatarStyle style;
        // Lightness and chroma are the same for every row; the name changes the background through
        // its hue alone.
        QCOMPARE(style.background(name), oklch(0.46, 0.11, hue));
        QCOMPARE(style.background(name), style.background(name)); // same name, same colour
    }

    // Comparing the hex names includes the rounding to 8 bits per channel. With chroma 0 the hue
    // has no effect, so the first colour is a pure grey with three equal channels.
    void oklchMatchesTokens() {
        QCOMPARE(oklch(0.1776, 0, 0).name(), QString("#111111"));    // page background
        QCOMPARE(oklch(0.85, 0.17, 157).name(), QString("#56eea0")); // accent
        QCOMPARE(oklch(0.68, 0.2, 25).name(), QString("#fc5855"));   // error
    }

    void nearestItem_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("index");
        QTest::addRow("before all") << -50.0 << 0;
        QTest::addRow("on the second") << 150.0 << 1;
        // 100 lies 50 away from both 50 and 150, so a later item has to be strictly nearer to win.
        QTest::addRow("tie goes to the earlier") << 100.0 << 0;
        QTest::addRow("past the end") << 900.0 << 2;
    }
    void nearestItem() {
        QFETCH(double, x);
        QFETCH(int, index);
        QCOMPARE(segmented::nearestIndex({50, 150, 250}, x), index);
    }

    void dragThresholdAndClamp() {
        // A drag starts at a distance of 8 in either direction: 107 and 93 are 7 away from 100 and
        // still count as a press, 108 and 92 do not.
        QVERIFY(!segmented::isDrag(100, 107));
        QVERIFY(!segmented::isDrag(100, 93));
        QVERIFY(segmented::isDrag(100, 108));
        QVERIFY(segmented::isDrag(100, 92));
        // With no items there is no valid index, so callers have to expect -1.
        QCOMPARE(segmented::nearestIndex({}, 5), -1);
        QCOMPARE(segmented::clampLensLeft(-40, 6, 300, 80), 6.0);
        // The right limit is the track less the lens and the padding: 300 - 80 - 6 = 214. The left
        // limit is the padding itself, 6.
        QCOMPARE(segmented::clampLensLeft(500, 6, 300, 80), 214.0);
        QCOMPARE(segmented::clampLensLeft(100, 6, 300, 80), 100.0);
        QCOMPARE(segmented::stretchFactor(0), 1.0);
        // The stretch depends on speed, not direction, and stops growing at 1.14. Half of 2400
        // gives half of the gain, 1.07.
        QCOMPARE(segmented::stretchFactor(-2400), 1.14);
        QCOMPARE(segmented::stretchFactor(9000), 1.14);
        QCOMPARE(segmented::stretchFactor(1200), 1.07);
        // The height loses half of what the width gains: 1 - 0.14 / 2 = 0.93.
        QCOMPARE(segmented::verticalScale(1.14), 0.93);
    }

    void selectListsOthersAndOpens() {
        SelectState select;
        select.setValues({"en", "ja", "ru"});
        select.setLabels({"English", "日本語", "Русский"});
        select.setValue("ja");
        // The current value is left out of the list, so activeIndex() counts within the remaining
        // options and not within the values that were set.
        QCOMPARE(select.listedLabels(), QStringList({"English", "Русский"}));
        QCOMPARE(select.currentLabel(), QString("日本語"));
        QVERIFY(select.handleKey(Qt::Key_Space));
        QVERIFY(select.isOpen());
        QCOMPARE(select.activeIndex(), 0);

        SelectState single;
        single.setValues({"en"});
        single.setValue("en");
        // The only value is also the current one, which leaves nothing to list; neither the key
        // nor toggle() may then open it.
        QVERIFY(!single.canOpen());
        single.handleKey(Qt::Key_Down);
        single.toggle();
        QVERIFY(!single.isOpen());
    }

    void selectKeys() {
        SelectState select;
        select.setValues({"a", "b", "c", "d"});
        // With "a" current the list holds b, c and d, so the active index runs from 0 to 2 below.
        select.setValue("a");
        QSignalSpy picked(&select, &SelectState::picked);
        QSignalSpy focus(&select, &SelectState::focusTriggerRequested);
        QVERIFY(!select.handleKey(Qt::Key_Home)); // closed: Home does nothing
        // On a closed select this key only opens the list, with the first option active; it does
        // not also step to the second.
        select.handleKey(Qt::Key_Down);
        QCOMPARE(select.activeIndex(), 0);
        select.handleKey(Qt::Key_Up); // wraps to the last
        QCOMPARE(select.activeIndex(), 2);
        select.handleKey(Qt::Key_Down); // wraps to the first
        QCOMPARE(select.activeIndex(), 0);
        select.handleKey(Qt::Key_End);
        QCOMPARE(select.activeIndex(), 2);
        select.handleKey(Qt::Key_Home);
        QCOMPARE(select.activeIndex(), 0);
        select.handleKey(Qt::Key_Down);
        select.handleKey(Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        // Home went to index 0 and Down to 1, which is "c" in the list without "a". The signal
        // carries the value.
        QCOMPARE(picked.first().first().toString(), QString("c"));
        QVERIFY(!select.isOpen());
        QCOMPARE(focus.count(), 1);

        select.handleKey(Qt::Key_Enter);
        // False leaves the key to the normal focus chain. That is why the focus count stays at 1
        // here: asking for the trigger would pull the focus back.
        QVERIFY(!select.handleKey(Qt::Key_Tab)); // Tab moves focus on, and closes
        QVERIFY(!select.isOpen());
        QCOMPARE(picked.count(), 1);
        QCOMPARE(focus.count(), 1);

        select.handleKey(Qt::Key_Up);
        // Escape is consumed and returns the focus to the trigger like a pick does, but reports no
        // value.
        QVERIFY(select.handleKey(Qt::Key_Escape));
        QVERIFY(!select.isOpen());
        QCOMPARE(picked.count(), 1);
        QCOMPARE(focus.count(), 2);
    }

    void tooltipPlacement_data() {
        QTest::addColumn<QRectF>("target");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<bool>("below");
        const QSizeF window(800, 600);
        // The tip is 100 by 30 with a gap of 8: x = 300 + 20 - 50 = 270 and y = 200 - 30 - 8 =
        // 162.
        QTest::addRow("centred above") << QRectF(300, 200, 40, 40) << QPointF(270, 162) << false;
        // Above would be 20 - 38 = -18, too close to the top, so the tip goes under the target at
        // 20 + 40 + 8 = 68.
        QTest::addRow("below near the top") << QRectF(300, 20, 40, 40) << QPointF(270, 68) << true;
        QTest::addRow("exactly 8 px from the top stays above")
            << QRectF(300, 46, 40, 40) << QPointF(270, 8) << false;
        QTest::addRow("kept inside on the left")
            << QRectF(0, 200, 20, 20) << QPointF(8, 162) << false;
        QTest::addRow("kept inside on the right")
            << QRectF(780, 200, 20, 20) << QPointF(692, 162) << false;
        QTest::addRow("rounded") << QRectF(300.3, 200.6, 40, 40) << QPointF(270, 163) << false;
    }
    void tooltipPlacement() {
        QFETCH(QRectF, target);
        QFETCH(QPointF, position);
        QFETCH(bool, below);
        const TooltipPlacement placed = placeTooltip(target, QSizeF(100, 30), QSizeF(800, 600));
        QCOMPARE(placed.position, position);
        QCOMPARE(placed.below, below);
    }

    void shortcutKeys() {
        QCOMPARE(zefo::shortcutKeys("Ctrl+K"), QStringList({"Ctrl", "K"}));
        // Empty parts between or after plus signs are dropped, and an empty text gives an empty
        // list, not one empty key.
        QCOMPARE(zefo::shortcutKeys("Ctrl++Shift+"), QStringList({"Ctrl", "Shift"}));
        QCOMPARE(zefo::shortcutKeys(""), QStringList());
    }

    void springSettles() {
        SpringState s{0, 0};
        const SpringParams lens{420, 32, 1};
        double peak = 0;
        // 120 steps of 1/60 s make two seconds. The peak is kept along the way because the final
        // state no longer shows the overshoot.
        for (int frame = 0; frame < 120; ++frame) {
            s = stepSpring(s, 100, lens, 1.0 / 60);
            peak = std::max(peak, s.value);
        }
        QVERIFY(springAtRest(s, 100));
        QVERIFY(peak > 100); // underdamped: a small overshoot, as a spring should
        QVERIFY(peak < 110);
    }

    void attachedPanel() {
        // Closed: the trigger's own rounded outline.
        QCOMPARE(attachedPanelPath({100, 40, 12, 200, 0, 14, "left", false}),
                 QString("M0 12 A12 12 0 0 1 12 0 L88 0 A12 12 0 0 1 100 12 L100 28 "
                         "A12 12 0 0 1 88 40 L12 40 A12 12 0 0 1 0 28 Z"));
        // Extra width grows between one and two trigger radii of open height.
        QCOMPARE(shownExtraWidth(100, 12, 12), 0.0);
        // The growth runs from height 12 to 24: (18 - 12) / 12 of 100 is 50. A height of 30 is
        // past the end and stays at the full 100.
        QCOMPARE(shownExtraWidth(100, 18, 12), 50.0);
        QCOMPARE(shownExtraWidth(100, 30, 12), 100.0);
        // Open and wider, left aligned: a concave fillet where the trigger meets the panel.
        const QString open = attachedPanelPath({100, 40, 12, 200, 120, 14, "left", false});
        // The sweep flag 0 makes this arc bend inwards, while the outer corners use 1. It ends at
        // 100 + 12 = 112, and the panel's own corner starts at 200 - 14 = 186.
        QVERIFY2(open.contains("L100 28 A12 12 0 0 0 112 40 L186 40 A14 14 0 0 1 200 54"),
                 qPrintable(open));
        // The bottom edge lies at trigger height plus open height, 40 + 120 = 160, and the corners
        // begin 14 before it.
        QVERIFY2(open.contains("L200 146 A14 14 0 0 1 186 160 L14 160 A14 14 0 0 1 0 146"),
                 qPrintable(open));
        // Right aligned mirrors the junction to the left edge.
        const QString right = attachedPanelPath({100, 40, 12, 200, 120, 14, "right", false});
        // The origin stays at the trigger's left edge, so a panel of 200 that ends at x = 100
        // begins at -100.
        QVERIFY2(right.contains("L-100 54 A14 14 0 0 1 -86 40 L-12 40 A12 12 0 0 0 0 28"),
                 qPrintable(right));
        // Coordinates in hundredths.
        QVERIFY(attachedPanelPath({100.333, 40, 12, 100, 50.129, 14, "left", false})
                    .contains("L100.33 76.13"));
    }
};

// A core application is enough here, as no test opens a window.
QTEST_GUILESS_MAIN(PrimitivesLogicTest)
#include "PrimitivesLogicTest.moc"
