import QtQuick 2.15

// A launcher's round icon. The store names its pictures ".png"; ours under
// qrc:/img/platforms/ are vector pictures, and a launcher we have none for shows the default.
Item {
    id: ico

    property string iconSource: ""
    property bool useBackground: true
    property color backgroundColor: "#262B3A"
    property int iconWidth: 22
    property int iconHeight: 22

    // The launchers we have pictures of (qml/pvl2_common.qrc); any other shows the default.
    readonly property var ours: ["steam", "epic", "gog", "origin", "uplay", "battlenet", "rockstar"]
    readonly property string resolvedSource: {
        var prefix = "qrc:/img/platforms/"
        if (iconSource.indexOf(prefix) !== 0)
            return iconSource
        var name = iconSource.substring(prefix.length).replace(/\.(png|svg)$/, "")
        return prefix + (ours.indexOf(name) >= 0 ? name : "default") + ".svg"
    }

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
