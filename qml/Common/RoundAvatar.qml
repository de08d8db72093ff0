import QtQuick 2.15
import QtGraphicalEffects 1.15

// The user's picture in a circle; the empty avatar while there is none or it cannot load.
Item {
    id: avatar

    property url source

    readonly property bool _usable: source != "" && picture.status !== Image.Error

    implicitWidth: 30
    implicitHeight: 30

    Image {
        id: picture
        anchors.fill: parent
        source: avatar.source
        sourceSize: Qt.size(width * 2, height * 2)
        fillMode: Image.PreserveAspectCrop
        visible: false
    }
    Image {
        id: empty
        anchors.fill: parent
        source: "qrc:/img/emptyava.svg"
        sourceSize: Qt.size(width * 2, height * 2)
        visible: false
    }
    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        visible: false
    }
    OpacityMask {
        objectName: "roundAvatar.shown"
        anchors.fill: parent
        source: avatar._usable ? picture : empty
        maskSource: circle
    }
}
