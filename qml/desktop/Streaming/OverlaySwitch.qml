import QtQuick 2.15
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// A switch line of the overlay: icon, caption and the switch; the click is the caller's.
Item {
    id: root

    property string label
    property url iconSource
    property bool checked: false
    property bool navFocus: false

    signal clicked

    implicitHeight: 40
    opacity: enabled ? 1.0 : 0.4

    Image {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        source: root.iconSource
        sourceSize: Qt.size(20, 20)
    }
    Common.Text {
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font.pixelSize: 14
    }
    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 20
        radius: 10
        color: root.checked ? Colors.colorAccent : Colors.colorWhite30
        border.width: root.navFocus ? 2 : 0
        border.color: "#FFFFFF"
        Rectangle {
            width: 16
            height: 16
            radius: 8
            y: 2
            x: root.checked ? parent.width - width - 2 : 2
            color: "#FFFFFF"
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
