import QtQuick
import QtTest
import Zefo.Foundation

Item {
    id: root
    width: 400
    height: 200

    Slider {
        id: seek
        x: 100
        y: 20
        width: 200
        height: 16
        value: 0.1
        step: SliderMath.seekStep(180)
        commitOnRelease: true
        label: "seek"
    }
    Slider {
        id: volume
        x: 100
        y: 80
        width: 100
        height: 16
        value: 0.5
        step: 0.02
        snapEdges: true
        onCommitted: (v) => value = v
    }
    SignalSpy { id: seekCommits; target: seek; signalName: "committed" }
    SignalSpy { id: volumeCommits; target: volume; signalName: "committed" }

    TestCase {
        name: "Slider"
        when: windowShown

        function init() {
            seekCommits.clear()
            volumeCommits.clear()
            seek.value = 0.1
        }

        function test_seek_commits_once_on_release() {
            mousePress(seek, 50, 8)
            compare(seekCommits.count, 0)
            compare(seek.shown, 0.25)
            mouseMove(seek, 150, 8)
            compare(seekCommits.count, 0)
            compare(seek.shown, 0.75)
            compare(seek.value, 0.1, "the owner's value stays until the release")
            mouseMove(seek, 500, 8)
            compare(seek.shown, 1, "clamped to the track")
            mouseRelease(seek, 160, 8)
            compare(seekCommits.count, 1)
            compare(seekCommits.signalArguments[0][0], 0.8)
            compare(seek.shown, 0.1, "without a new value from the owner the knob returns")
        }

        function test_keys_commit_at_once() {
            seek.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(seekCommits.count, 1)
            fuzzyCompare(seekCommits.signalArguments[0][0] * 180, 23, 0.001)
            keyClick(Qt.Key_Down)
            fuzzyCompare(seekCommits.signalArguments[1][0] * 180, 13, 0.001)
            keyClick(Qt.Key_End)
            compare(seekCommits.signalArguments[2][0], 1)
            keyClick(Qt.Key_Home)
            compare(seekCommits.signalArguments[3][0], 0)
        }

        function test_volume_commits_every_change_and_snaps() {
            mousePress(volume, 98, 8)
            compare(volumeCommits.count, 1)
            compare(volume.value, 1, "98 % snaps to 100 %")
            mouseMove(volume, 2, 8)
            compare(volumeCommits.count, 2)
            compare(volume.value, 0, "2 % snaps to 0 %")
            mouseMove(volume, 40, 8)
            compare(volume.value, 0.4)
            mouseRelease(volume, 40, 8)
            compare(volumeCommits.count, 3, "the release adds no commit")
        }
    }
}
