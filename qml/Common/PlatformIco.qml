import QtQuick 2.15
import "Platforms.js" as Platforms

// A launcher's round icon. The store names its pictures ".png"; ours under
// qrc:/img/platforms/ are vector pictures, and a launcher we have none for shows the default.
Item {
    id: ico

    property string iconSource: ""
    property bool useBackground: true
    property int iconWidth: 22
    property int iconHeight: 22
    // At rest at its own size, the disc and the picture come from the texture atlas and are
    // drawn in one batch with every other icon's.
    property bool scaled: true

    readonly property string resolvedSource: Platforms.picture(iconSource)

    implicitWidth: iconWidth + 10
    implicitHeight: iconHeight + 10

    SVGImage {
        anchors.fill: parent
        visible: ico.useBackground
        scaled: ico.scaled
        source: "qrc:/img/platforms/disc.svg"
    }
    SVGImage {
        id: picture
        objectName: "platformIco.picture"
        anchors.centerIn: parent
        width: ico.iconWidth
        height: ico.iconHeight
        scaled: ico.scaled
        source: ico.resolvedSource
    }
}
