import QtQuick 2.15
import "Platforms.js" as Platforms

// A launcher's round icon. The store names its pictures ".png"; ours under
// qrc:/img/platforms/ are vector pictures, and a launcher we have none for shows the default.
Item {
    id: ico

    property string iconSource: ""
    property bool useBackground: true
    property color backgroundColor: "#262B3A"
    property int iconWidth: 22
    property int iconHeight: 22

    readonly property string resolvedSource: Platforms.picture(iconSource)

    implicitWidth: iconWidth + 10
    implicitHeight: iconHeight + 10

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: ico.backgroundColor
        visible: ico.useBackground
    }
    SVGImage {
        id: picture
        objectName: "platformIco.picture"
        anchors.centerIn: parent
        width: ico.iconWidth
        height: ico.iconHeight
        source: ico.resolvedSource
    }
}
