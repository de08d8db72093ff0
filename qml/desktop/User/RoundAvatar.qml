import QtQuick 2.15
import QtGraphicalEffects 1.15

// The account's picture in a circle; the empty avatar without one. The service's crop
// suffix stays: it is the picture the service shows.
Item {
    id: avatar

    property string source
    signal clicked

    width: 120
    height: 120

    Image {
        id: picture
        anchors.fill: parent
        source: avatar.source.length > 0 ? avatar.source : "qrc:/img/emptyava.svg"
        fillMode: Image.PreserveAspectCrop
        visible: false
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: width / 2
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: picture
        maskSource: mask
    }
    MouseArea {
        anchors.fill: parent
        onClicked: avatar.clicked()
    }
}
