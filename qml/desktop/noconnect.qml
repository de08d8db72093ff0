import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors

// The internet cannot be reached: Reconnect looks again.
Page {
    id: page
    objectName: "page.noconnect"
    title: "No connection"

    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function retry() {
        column.opacity = 0
        reconnectTimer.start()
        fadeInTimer.start()
    }

    Rectangle {
        anchors.fill: parent
        color: "#060912"
    }

    Column {
        id: column
        objectName: "noconnect.column"
        anchors.centerIn: parent
        spacing: 15
        Behavior on opacity { NumberAnimation { duration: 400 } }

        Common.SVGImage {
            id: animal
            anchors.horizontalCenter: parent.horizontalCenter
            height: page.height / 2
            width: height * divider
            source: "qrc:/img/animal.svg"
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page._t(GTexts.Txt_NoConnect_OhDearWeCant)
            font.pixelSize: Math.max(1, page.height / 45)
            color: Colors.colorTextSubtext
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page._t(GTexts.Txt_NoConnect_PleaseCheckConnect)
            font.pixelSize: Math.max(1, page.height / 52)
            color: Colors.colorTextSubtext
        }
        Buttons.Blue {
            objectName: "noconnect.reconnect"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 40
            text: page._t(GTexts.Txt_Global_Reconnect).toUpperCase()
            onClicked: page.retry()
        }
    }

    Timer {
        id: reconnectTimer
        interval: 400
        onTriggered: cppPage.reconnect()
    }
    Timer {
        id: fadeInTimer
        interval: 800
        onTriggered: column.opacity = 1
    }
}
