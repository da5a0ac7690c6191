import QtQuick
import Zefo.Foundation

// Window behaviour and updates; both exist only in the desktop window.
Column {
    id: tab
    objectName: "settingsAdvanced"
    property bool withChrome: true
    spacing: Theme.space6

    SettingsGroup {
        visible: tab.withChrome
        title: (I18n.locale, I18n.t("window.settings_title"))
        SettingsRow {
            name: (I18n.locale, I18n.t("window.close_completely"))
            description: (I18n.locale, I18n.t("window.close_completely_hint"))
            Switch {
                objectName: "closeCompletelySwitch"
                label: (I18n.locale, I18n.t("window.close_completely"))
                checked: CloseBehaviour.closeCompletely
                onToggled: value => CloseBehaviour.closeCompletely = value
            }
        }
    }

    SettingsGroup {
        objectName: "updatesGroup"
        visible: tab.withChrome
        title: (I18n.locale, I18n.t("pages.settings.updates.title"))
        SettingsRow {
            name: (I18n.locale, I18n.t("pages.settings.updates.version", {version: UpdateFlow.currentVersion}))
            description: (I18n.locale, UpdateFlow.settingsKey === "pages.settings.updates.version" ? ""
                          : I18n.t(UpdateFlow.settingsKey, {version: UpdateFlow.settingsVersion, percent: UpdateFlow.percentText}))
            Button {
                objectName: "updateButton"
                visible: UpdateFlow.support === UpdateSupport.SelfUpdate || UpdateFlow.support === UpdateSupport.Unknown
                enabled: UpdateFlow.status !== UpdateStatus.Checking && UpdateFlow.status !== UpdateStatus.Downloading
                variant: UpdateFlow.status === UpdateStatus.Available ? "primary" : "secondary"
                text: (I18n.locale, I18n.t(UpdateFlow.status === UpdateStatus.Available ? "pages.settings.updates.install"
                                                                                       : "pages.settings.updates.check"))
                onClicked: UpdateFlow.status === UpdateStatus.Available ? UpdateFlow.install() : UpdateFlow.check()
            }
        }
    }
}
