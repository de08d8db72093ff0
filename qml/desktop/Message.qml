import QtQuick 2.15
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The message banner at the right edge.
Rectangle {
    id: banner
    objectName: "message"

    property alias text: label.text
    property url icon: "qrc:/img/messageWarning.svg"

    width: 400
    height: 80
    color: Colors.backgroundMessage
    opacity: 0.6

    Common.SVGImage {
        id: image
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        source: banner.icon
    }
    Common.Text {
        id: label
        anchors.left: image.right
        anchors.right: parent.right
        anchors.margins: 12
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 14
    }
}
