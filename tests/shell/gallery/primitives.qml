import QtQuick
import Zefo.Foundation

// The primitives side by side, with a select, a dropdown and a button that has a shortcut.
Window {
    width: 1100
    height: 700
    visible: true
    color: Theme.background
    flags: Qt.Window | Qt.FramelessWindowHint

    Column {
        x: 48
        y: 48
        spacing: 24
        width: 1000

        SectionHeading { text: "Primitives" }
        Row {
            spacing: 12
            Button { text: "Primary"; variant: "primary"; icon: "play" }
            Button { text: "Secondary"; icon: "shuffle" }
            Button { text: "Ghost"; variant: "ghost" }
            Button { text: "Danger"; variant: "danger" }
            Button { text: "Small"; size: "sm" }
            Button { text: "Large"; size: "lg"; variant: "primary" }
            Button { text: "Disabled"; enabled: false }
        }
        Row {
            spacing: 16
            NavButton { objectName: "shortcutButton"; icon: "search"; label: "Search"; shortcut: "Ctrl+K" }
            NavButton { icon: "settings"; label: "Settings"; active: true }
            Avatar { name: "Alice"; size: 48; anchors.verticalCenter: parent.verticalCenter }
            Avatar { name: "борис"; size: 48; anchors.verticalCenter: parent.verticalCenter }
            Avatar { name: ""; size: 48; anchors.verticalCenter: parent.verticalCenter }
            Switch { id: sw; label: "Switch"; checked: true; onToggled: (c) => checked = c; anchors.verticalCenter: parent.verticalCenter }
            Switch { label: "Off"; anchors.verticalCenter: parent.verticalCenter }
            Spinner { size: 24; anchors.verticalCenter: parent.verticalCenter }
            BusyDots { anchors.verticalCenter: parent.verticalCenter }
        }
        Row {
            spacing: 24
            SegmentedBar {
                values: ["all", "tracks", "albums", "artists"]
                labels: ["All", "Tracks", "Albums", "Artists"]
                value: "tracks"
                label: "Kinds"
                onChosen: (v) => value = v
            }
            SegmentedBar {
                size: "sm"
                values: ["/overview", "/library", "/settings"]
                labels: ["Overview", "Library", "Settings"]
                value: "/overview"
                label: "Pages"
                onChosen: (v) => value = v
            }
            Select {
                objectName: "languageSelect"
                label: "Language"
                values: ["en", "ja", "ru"]
                labels: ["English", "日本語", "Русский"]
                value: "en"
                onChosen: (v) => value = v
            }
        }
        TabStrip {
            width: 600
            values: ["liked", "playlists", "albums", "artists"]
            labels: ["Liked", "Playlists", "Albums", "Artists"]
            value: "playlists"
            label: "Library"
            onChosen: (v) => value = v
        }
        Row {
            spacing: 48
            SkeletonTrackRows { width: 420; count: 3 }
            EmptyState { width: 360; icon: "disc"; title: "Nothing here yet"; text: "Liked tracks appear here." }
        }
    }
    TooltipLayer {}
    // Where the interactive pieces are, for the screenshot script's pointer.
    Timer {
        interval: 500
        running: true
        onTriggered: {
            for (const name of ["languageSelect", "shortcutButton"]) {
                const item = findItem(contentItem, name)
                const p = item.mapToItem(null, item.width / 2, item.height / 2)
                console.info("centre", name, Math.round(p.x), Math.round(p.y))
            }
        }
        function findItem(root: Item, name: string): Item {
            if (root.objectName === name)
                return root
            for (let i = 0; i < root.children.length; ++i) {
                const found = findItem(root.children[i], name)
                if (found)
                    return found
            }
            return null
        }
    }
}
