import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors

// The service is under maintenance: Retry asks for the account again.
Page {
    id: page
    objectName: "page.maintenance"
    title: "Maintenance"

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
        color: "#000000"
    }

    Column {
        id: column
        objectName: "maintenance.column"
        anchors.centerIn: parent
        spacing: 15
        Behavior on opacity { NumberAnimation { duration: 400 } }

        Common.SVGImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 175
            height: 12
            source: "qrc:/img/Logo.svg"
        }
        Common.SVGImage {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: 25
            width: 220
            height: 160
            source: "qrc:/img/maintenance_animal.svg"
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page._t(GTexts.Txt_Maintenance_ServiceIsUnder)
            font.pixelSize: 36
            font.weight: Font.Bold
            color: Colors.colorTextMainWhite
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page._t(GTexts.Txt_Maintenance_WeWillBeBack)
            font.pixelSize: 14
            color: Colors.colorTextSubtext
        }
        Buttons.Blue {
            objectName: "maintenance.retry"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 40
            text: page._t(GTexts.Txt_Global_Retry).toUpperCase()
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
        interval: 3000
        onTriggered: column.opacity = 1
    }
}
