import QtQuick 2.15
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The streaming page; its content comes with its own work.
Page {
    objectName: "page.streaming"
    title: "Streaming"

    Common.Text {
        anchors.centerIn: parent
        text: parent.title
        color: Colors.colorTextSubtext
        font.pixelSize: 24
    }
}
