import QtQuick 2.15

// A password field: hidden text, a helper line under it and, when asked for, an eye that shows it.
InputField {
    id: field

    property string helperText
    property bool showEye: true
    property bool revealed: false

    secret: !revealed
    implicitHeight: 56 + (helperText.length > 0 ? helper.implicitHeight + 4 : 0)

    Text {
        id: helper
        anchors.top: parent.top
        anchors.topMargin: 60
        text: field.helperText
        visible: text.length > 0
        color: "#9B99AD"
        font.pixelSize: 11
    }

    Rectangle {
        visible: field.showEye
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 18
        width: 20
        height: 20
        radius: 10
        color: field.revealed ? "#00A3FF" : "#40414A"
        MouseArea {
            anchors.fill: parent
            onClicked: field.revealed = !field.revealed
        }
    }
}
