import QtQuick
import Zefo.Foundation
import Zefo.Playback

// Language, player style, colour scheme (shown only: the client has one dark scheme) and the
// custom-style editor, which is kept visibly disabled.
Column {
    id: tab
    objectName: "settingsAppearance"
    property string colourScheme: "dark"
    signal colourSchemeChosen(string value)
    spacing: Theme.space6

    readonly property list<string> playerStyles: ["classic", "pill", "card", "card_left"]
    readonly property list<int> playerStyleValues: [PlayerStyle.Classic, PlayerStyle.Pill, PlayerStyle.Card, PlayerStyle.CardLeft]
    readonly property list<string> schemes: ["system", "dark", "light"]
    readonly property list<string> schemeKeys: ["theme_default", "theme_dark", "theme_light"]

    SettingsGroup {
        title: (I18n.locale, I18n.t("pages.settings.locale_button"))
        SettingsRow {
            name: (I18n.locale, I18n.t("pages.settings.locale_button"))
            Select {
                objectName: "languageSelect"
                label: (I18n.locale, I18n.t("pages.settings.locale_button"))
                values: I18n.locales
                labels: I18n.locales.map(id => I18n.localeName(id))
                value: I18n.locale
                onChosen: value => I18n.setLocale(value)
            }
        }
    }

    SettingsGroup {
        title: (I18n.locale, I18n.t("pages.settings.appearance.player"))
        SettingsRow {
            name: (I18n.locale, I18n.t("pages.settings.appearance.player"))
            description: (I18n.locale, I18n.t("pages.settings.appearance.player_hint"))
            Select {
                objectName: "playerStyleSelect"
                label: (I18n.locale, I18n.t("pages.settings.appearance.player"))
                values: tab.playerStyles
                labels: (I18n.locale, tab.playerStyles.map(v => I18n.t("pages.settings.appearance.player_" + v)))
                value: tab.playerStyles[tab.playerStyleValues.indexOf(PlayerViews.style)]
                onChosen: value => PlayerViews.setStyle(tab.playerStyleValues[tab.playerStyles.indexOf(value)])
            }
        }
    }

    SettingsGroup {
        title: (I18n.locale, I18n.t("pages.settings.appearance.theme"))
        SettingsRow {
            name: "Color Scheme"
            Select {
                objectName: "colourSchemeSelect"
                label: (I18n.locale, I18n.t("pages.settings.appearance.theme"))
                values: tab.schemes
                labels: (I18n.locale, tab.schemeKeys.map(k => I18n.t("pages.settings.appearance." + k)))
                value: tab.colourScheme
                onChosen: value => tab.colourSchemeChosen(value)
            }
        }
    }

    SettingsGroup {
        title: (I18n.locale, I18n.t("pages.settings.appearance.custom_css"))
        SettingsRow {
            name: (I18n.locale, I18n.t("pages.settings.appearance.custom_css"))
            description: "Inject your own CSS to completely customize the application's look and feel."
        }
        CustomStyleEditor {
            objectName: "customStyleEditor"
            width: parent.width
        }
    }
}
