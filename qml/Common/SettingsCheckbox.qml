import QtQuick 2.15

// A two-state switch with a text on either side; the owner decides what a click means.
Item {
    id: box

    property bool checked: false
    property bool canSwitch: true
    property bool colored: true
    property bool textBox: false
    property string leftText: "60"
    property string rightText: "120"
    property bool navFocus: false

    signal clicked

    implicitWidth: row.implicitWidth
    implicitHeight: 24
    opacity: canSwitch ? 1.0 : 0.4

    Row {
        id: row
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter
        Text {
            visible: box.textBox
            text: box.leftText
            color: box.checked ? "#9B99AD" : "#FFFFFF"
            font.pixelSize: 12
            anchors.verticalCenter: parent.verticalCenter
        }
        Rectangle {
            width: 40
            height: 22
            radius: 11
            color: box.checked && box.colored ? "#00A3FF" : "#40414A"
            border.width: box.navFocus && cppUIModel.controllerUsed ? 1 : 0
            border.color: "#FFFFFF"
            Rectangle {
                width: 16
                height: 16
                radius: 8
                y: 3
                x: box.checked ? parent.width - width - 3 : 3
                color: "#FFFFFF"
                Behavior on x { NumberAnimation { duration: 150 } }
            }
        }
        Text {
            visible: box.textBox
            text: box.rightText
            color: box.checked ? "#FFFFFF" : "#9B99AD"
            font.pixelSize: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: box.canSwitch
        onClicked: box.clicked()
    }
}
