import QtQuick 2.15
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The toast: fades in with the alert model's flag and lowers it again after four seconds.
Rectangle {
    id: alert
    objectName: "alert"

    readonly property string type: alertModel.type !== undefined ? alertModel.type : ""
    readonly property bool shown: alertModel.alertVisible === true

    height: 40
    width: row.implicitWidth + 30
    radius: 6
    color: type === "Done" ? Colors.colorSuccess : type === "Info" ? Colors.colorAccent
         : type === "Warning" ? Colors.colorAlert : Colors.colorError
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 300 } }

    Timer {
        interval: 4000
        running: alert.shown
        onTriggered: alertModel.alertVisible = false
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        Common.SVGImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: alert.type !== "" ? "qrc:/img/Alert/" + alert.type + ".svg" : ""
        }
        Common.Text {
            anchors.verticalCenter: parent.verticalCenter
            text: alertModel.description !== undefined ? alertModel.description : ""
            font.pixelSize: 16
        }
    }
}
