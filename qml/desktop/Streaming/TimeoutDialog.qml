import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The inactivity warning with its countdown; A and B both answer "still here".
Rectangle {
    id: dialog
    objectName: "timeoutDialog"

    function controllerPress(button) {
        streamingCtrl.timeoutHereClicked()
    }

    color: "#60333366"
    opacity: cppUIModel.timeoutVisible ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }
    Rectangle {
        anchors.centerIn: parent
        width: 440
        height: body.implicitHeight + 80
        radius: 12
        color: Colors.backgroundSub
        Column {
            id: body
            anchors.centerIn: parent
            spacing: 16
            Common.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 290
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: GTexts.texts.get(GTexts.Txt_Timeout_DoNotDetectActivity)
                font.pixelSize: 34
                font.bold: true
            }
            Common.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: GTexts.texts.get(GTexts.Txt_Timeout_SessionEnded)
                font.pixelSize: 14
                color: Colors.colorTextSubtext
            }
            CountdownRing {
                anchors.horizontalCenter: parent.horizontalCenter
                value: cppUIModel.timeout
                fraction: cppUIModel.timeout / 120
            }
            Buttons.Blue {
                objectName: "timeout.btnStillHere"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 40
                text: GTexts.texts.get(GTexts.Txt_Timeout_StillHere)
                padHint: "A"
                onClicked: streamingCtrl.timeoutHereClicked()
            }
        }
    }
}
