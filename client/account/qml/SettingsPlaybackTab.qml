import QtQuick
import Zefo.Foundation
import Zefo.Playback

// Track transitions and, in the desktop window, the Discord status switch.
Column {
    id: tab
    objectName: "settingsPlayback"
    property bool withChrome: true
    spacing: Theme.space6

    SettingsGroup {
        title: (I18n.locale, I18n.t("pages.settings.playback.transitions"))
        SettingsRow {
            name: (I18n.locale, I18n.t("pages.settings.playback.transitions"))
            description: (I18n.locale, I18n.t("pages.settings.playback.transitions_hint"))
            Select {
                objectName: "transitionsSelect"
                label: (I18n.locale, I18n.t("pages.settings.playback.transitions"))
                values: Transitions.modes
                labels: (I18n.locale, Transitions.modes.map(m => I18n.t("pages.settings.playback.transitions_" + m)))
                value: Transitions.mode
                onChosen: value => Transitions.setMode(value)
            }
        }
    }

    SettingsGroup {
        visible: tab.withChrome
        title: (I18n.locale, I18n.t("pages.settings.discord.title"))
        SettingsRow {
            name: (I18n.locale, I18n.t("pages.settings.discord.status"))
            description: (I18n.locale, I18n.t("pages.settings.discord.status_hint"))
            Switch {
                objectName: "discordSwitch"
                label: (I18n.locale, I18n.t("pages.settings.discord.status"))
                checked: DiscordStatus.enabled
                onToggled: value => DiscordStatus.setEnabled(value)
            }
        }
    }
}
