import QtQuick 2.15

// The underline of the selected tab: rounded on top, square at the bottom.
Item {
    id: highlight

    property color color: "#00A3FF"
    property real radius: 5

    implicitHeight: 3
    clip: true

    Rectangle {
        width: parent.width
        height: parent.height + highlight.radius
        radius: highlight.radius
        color: highlight.color
    }
}
