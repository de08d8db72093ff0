import QtQuick 2.15
import "../Common" as Common
import "../Common/Colors.js" as Colors

// A game's picture with its name beside it.
Rectangle {
    id: box

    property string picture
    property string name

    radius: 8
    color: Colors.backgroundSmallGameCard

    Image {
        id: image
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 8
        height: parent.height - 16
        width: height
        fillMode: Image.PreserveAspectCrop
        source: box.picture
    }
    Common.Text {
        anchors.left: image.right
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: box.name
        font.pixelSize: 16
        useMedium: true
    }
}
