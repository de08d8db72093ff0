import QtQuick 2.15
import "../../Common/Colors.js" as Colors

// Shows the microphone's new state for a moment after its shortcut.
Rectangle {
    id: badge
    objectName: "streaming.micNotification"

    property bool muted: false

    width: 32
    height: 32
    radius: 8
    color: Colors.backgroundStats
    opacity: 0
    visible: opacity > 0

    Behavior on opacity { NumberAnimation { duration: 200 } }

    Image {
        anchors.centerIn: parent
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        source: badge.muted ? "qrc:/img/nomic.svg" : "qrc:/img/microphone.svg"
    }
    Connections {
        target: streamingCtrl
        function onMicToggledByShortcut(muted) {
            badge.muted = muted
            badge.opacity = 1
            fadeOut.restart()
        }
    }
    Timer {
        id: fadeOut
        interval: 2500
        onTriggered: badge.opacity = 0
    }
}
