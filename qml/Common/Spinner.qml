import QtQuick 2.15

// Busy indicator: the small logo turning while visible.
Item {
    id: spinner

    property alias source: image.source
    property int imgWidth: 30
    property int imgHeight: 30
    property int duration: 500

    implicitWidth: imgWidth
    implicitHeight: imgHeight

    SVGImage {
        id: image
        anchors.centerIn: parent
        width: spinner.imgWidth
        height: spinner.imgHeight
        source: "qrc:/img/logoSmall.svg"

        RotationAnimation on rotation {
            from: -180
            to: 180
            duration: spinner.duration
            easing.type: Easing.OutInQuart
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
