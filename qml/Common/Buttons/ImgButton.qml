import QtQuick 2.15
import QtGraphicalEffects 1.15

// A picture button tinted by its state.
Item {
    id: button

    property url source
    property int imgWidth: 16
    property int imgHeight: 16
    property color idleColor: "#9B99AD"
    property color hoverColor: "#FFFFFF"
    property color pressedColor: "#00A3FF"

    signal clicked

    implicitWidth: imgWidth
    implicitHeight: imgHeight

    Image {
        id: picture
        anchors.centerIn: parent
        width: button.imgWidth
        height: button.imgHeight
        sourceSize: Qt.size(width * 4, height * 4)
        source: button.source
        visible: false
    }
    ColorOverlay {
        anchors.fill: picture
        source: picture
        color: mouse.pressed ? button.pressedColor : mouse.containsMouse ? button.hoverColor : button.idleColor
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
