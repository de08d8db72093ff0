import QtQuick 2.15
import "../../Common/Colors.js" as Colors

// A pair of arrows; each is dimmed while its way is not possible.
Row {
    id: pair
    property bool canPrev: false
    property bool canNext: false
    signal prev
    signal next

    width: 70
    height: 30
    spacing: 10
    Repeater {
        model: 2
        delegate: Rectangle {
            readonly property bool possible: index === 0 ? pair.canPrev : pair.canNext
            objectName: index === 0 ? "game.prev" : "game.next"
            width: 30
            height: 30
            radius: 15
            color: Colors.colorNavigation
            opacity: possible ? 1 : 0.4
            Text { anchors.centerIn: parent; color: "white"; text: index === 0 ? "\u2039" : "\u203A"; font.pixelSize: 20 }
            MouseArea {
                anchors.fill: parent
                enabled: parent.possible
                onClicked: index === 0 ? pair.prev() : pair.next()
            }
        }
    }
}
