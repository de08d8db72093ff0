import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../Common/Colors.js" as Colors

// A list of the overlay: the caller's model with its text role, or plain texts.
QQC.ComboBox {
    id: box

    property bool navFocus: false
    property string emptyText: ""

    implicitHeight: 36
    opacity: enabled ? 1.0 : 0.4
    displayText: count > 0 ? currentText : emptyText
    font.pixelSize: 13
    font.family: "Inter"

    background: Rectangle {
        radius: 4
        color: Colors.colorInput
        border.width: box.navFocus || box.activeFocus ? 1 : 0
        border.color: Colors.colorAccent
    }
    contentItem: Text {
        leftPadding: 10
        text: box.displayText
        font: box.font
        color: "#FFFFFF"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
