import QtQuick 2.15

// A hint bubble; its owner decides when it shows.
Rectangle {
    id: tip

    property alias text: label.text

    width: Math.min(label.implicitWidth, 300) + 20
    height: label.implicitHeight + 12
    radius: 4
    color: "#E6353442"
    z: 100

    Text {
        id: label
        x: 10
        y: 6
        width: Math.min(implicitWidth, 300)
        wrapMode: Text.WordWrap
        font.pixelSize: 12
    }
}
