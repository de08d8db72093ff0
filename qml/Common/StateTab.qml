import QtQuick 2.15

// The dark red label a game entry wears when it cannot be played.
Rectangle {
    id: tab

    property string text: ""
    property string iconSource: ""

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 50
    radius: 6
    color: "#2B1118"
    border.width: 1
    border.color: "#FF3E3E"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        SVGImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            source: tab.iconSource
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.text
            color: "white"
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }
}
