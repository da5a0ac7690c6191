import QtQuick
import Zefo.Foundation
import Zefo.Admin

// A button that asks once more: the first press arms it ("Sure?" in the danger style), a
// second press while armed runs `confirmed`; left alone it disarms after 3 s.
Button {
    id: button
    property string label: ""
    property alias armed: arm.armed
    property alias armMs: arm.armMs
    property string restingVariant: "danger"
    signal confirmed()

    size: "sm"
    text: arm.armed ? (I18n.locale, I18n.t("admin.confirm")) : label
    variant: arm.armed ? "danger" : restingVariant
    onClicked: if (arm.press()) button.confirmed()
    onEnabledChanged: if (!enabled) arm.disarm()

    ConfirmArm { id: arm }
}
