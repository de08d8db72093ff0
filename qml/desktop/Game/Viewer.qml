import QtQuick 2.15

// The game's pictures full size, one at a time, with thumbnails; it swallows the mouse.
Rectangle {
    id: viewer
    property var images: []
    property int current: images.length > 0 ? 0 : -1

    function open(index) {
        current = index
        visible = true
    }
    function close() {
        visible = false
        current = images.length > 0 ? 0 : -1
    }
    function next() {
        if (images.length > 0)
            current = (current + 1) % images.length
    }
    function prev() {
        if (images.length > 0)
            current = (current + images.length - 1) % images.length
    }

    visible: false
    color: "#CC000000"
    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: {} }
    Image {
        objectName: "game.viewer.image"
        anchors.fill: parent
        anchors.topMargin: 25
        anchors.bottomMargin: 55 + 100
        anchors.leftMargin: 160
        anchors.rightMargin: 160
        fillMode: Image.PreserveAspectFit
        source: viewer.current >= 0 ? viewer.images[viewer.current] : ""
        asynchronous: true
    }
    Repeater {
        model: 2
        delegate: Item {
            width: 160
            height: viewer.height
            x: index === 0 ? 0 : viewer.width - 160
            Image { anchors.centerIn: parent; source: "qrc:/img/back.svg"; rotation: index === 0 ? 0 : 180; width: 24; height: 24 }
            MouseArea { anchors.fill: parent; onClicked: index === 0 ? viewer.prev() : viewer.next() }
        }
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Repeater {
            model: viewer.images
            delegate: Rectangle {
                width: 130
                height: 80
                color: "transparent"
                border.color: "white"
                border.width: index === viewer.current ? 2 : thumb.containsMouse ? 1 : 0
                Image { anchors.fill: parent; anchors.margins: 2; source: modelData; fillMode: Image.PreserveAspectCrop; asynchronous: true }
                MouseArea { id: thumb; anchors.fill: parent; hoverEnabled: true; onClicked: viewer.current = index }
            }
        }
    }
    Text {
        objectName: "game.viewer.close"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        text: "\u2715"
        color: "white"
        font.pixelSize: 24
        MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: viewer.close() }
    }
}
