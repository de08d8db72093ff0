import QtQuick 2.15

// A launcher's round icon. The store names its pictures ".png"; ours under
// qrc:/img/platforms/ are vector pictures, and a launcher we have none for shows the default.
Item {
    id: ico

    property string iconSource: ""
    property bool useBackground: true
    property color backgroundColor: "#262B3A"
    property color iconColor: "white"
    property int iconWidth: 22
    property int iconHeight: 22

    readonly property string resolvedSource: {
        var prefix = "qrc:/img/platforms/"
        if (iconSource.indexOf(prefix) !== 0)
            return iconSource
        return iconSource === prefix ? prefix + "default.svg" : iconSource.replace(/\.png$/, ".svg")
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
        source: status === Image.Error ? "qrc:/img/platforms/default.svg" : ico.resolvedSource
    }
}
