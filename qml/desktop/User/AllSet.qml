import QtQuick 2.15
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// "All set!": a short notice that closes itself.
Rectangle {
    id: notice

    property string title
    property string text

    function show(message) {
        text = message
        visible = true
        closer.restart()
    }

    visible: false
    anchors.centerIn: parent
    width: 360
    height: 160
    radius: 8
    color: Colors.backgroundSub
    z: 20

    Column {
        anchors.centerIn: parent
        spacing: 10
        Common.Text { anchors.horizontalCenter: parent.horizontalCenter; text: notice.title; font.pixelSize: 20 }
        Common.Text { anchors.horizontalCenter: parent.horizontalCenter; text: notice.text; color: Colors.colorSuccess }
    }
    Timer {
        id: closer
        interval: 2000
        onTriggered: notice.visible = false
    }
}
