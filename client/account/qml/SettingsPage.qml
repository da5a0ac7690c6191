import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The settings screen: account, appearance, playback and advanced tabs. Each preference is
// read and written through its own store; the screen keeps only the open tab and the shown
// colour scheme, both reset on every opening (the page is built anew each time).
Item {
    id: page
    objectName: "settingsPage"
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: (I18n.locale, I18n.t("pages.settings.title"))

    readonly property list<string> tabNames: ["account", "appearance", "playback", "advanced"]
    property string tab: "account"
    property string colourScheme: "dark"
    readonly property bool withChrome: Platform.windowChrome

    Column {
        id: column
        width: page.width
        spacing: Theme.space6

        SectionHeading {
            text: (I18n.locale, I18n.t("pages.settings.title"))
        }

        TabStrip {
            objectName: "settingsTabs"
            width: column.width
            indicatorName: "settings-tab-indicator"
            label: (I18n.locale, I18n.t("pages.settings.title"))
            values: page.tabNames
            labels: (I18n.locale, page.tabNames.map(name => I18n.t("pages.settings.tabs." + name)))
            value: page.tab
            onChosen: value => page.tab = value
        }

        Loader {
            width: column.width
            sourceComponent: page.tab === "account" ? accountTab
                           : page.tab === "appearance" ? appearanceTab
                           : page.tab === "playback" ? playbackTab
                           : advancedTab
        }
    }

    Component {
        id: accountTab
        SettingsAccountTab {}
    }
    Component {
        id: appearanceTab
        SettingsAppearanceTab {
            colourScheme: page.colourScheme
            onColourSchemeChosen: value => page.colourScheme = value
        }
    }
    Component {
        id: playbackTab
        SettingsPlaybackTab {
            withChrome: page.withChrome
        }
    }
    Component {
        id: advancedTab
        SettingsAdvancedTab {
            withChrome: page.withChrome
        }
    }
}
