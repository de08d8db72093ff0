import QtQuick 2.15
import "../../Common" as Common

// A pad button's picture with what it does, over a dark gradient.
Item {
    id: hint

    property string iconSource: ""
    property string text: ""
    property int iconWidth: 22
    property bool navFocus: false

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 36
    scale: navFocus ? 1.13 : 1.0
    Behavior on scale { NumberAnimation { duration: 150 } }

    Rectangle {
        anchors.fill: parent
        radius: 6
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#00060912" }
            GradientStop { position: 0.3; color: "#CC060912" }
            GradientStop { position: 1.0; color: "#CC060912" }
        }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Common.SVGImage {
            anchors.verticalCenter: parent.verticalCenter
            height: 22
            width: hint.iconWidth
            source: hint.iconSource
        }
        Common.Text {
            anchors.verticalCenter: parent.verticalCenter
            text: hint.text
            font.pixelSize: 13
            font.bold: true
        }
    }
}
