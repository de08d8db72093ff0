import QtQuick 2.15
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The connection test page; its content comes with its own work.
Page {
    objectName: "page.contest"
    title: "Connection test"

    Common.Text {
        anchors.centerIn: parent
        text: parent.title
        color: Colors.colorTextSubtext
        font.pixelSize: 24
    }
}
