pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// E-mail and password; submitting signs in with the two values as typed.
Column {
    id: form
    spacing: Theme.space3

    function submit() {
        if (!Session.isLoading)
            Session.login(email.text, password.text)
    }

    onVisibleChanged: if (visible) email.input.forceActiveFocus()

    LoginField {
        id: email
        label: I18n.locale, I18n.t("auth.email")
        placeholder: "you@example.com"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onAccepted: password.input.forceActiveFocus()
    }
    LoginField {
        id: password
        label: I18n.locale, I18n.t("auth.password")
        placeholder: "••••••••"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        onAccepted: form.submit()
    }
    Button {
        block: true
        variant: "primary"
        text: I18n.locale, Session.isLoading ? I18n.t("auth.signing_in") : I18n.t("auth.sign_in")
        enabled: !Session.isLoading
        onClicked: form.submit()
    }
}
