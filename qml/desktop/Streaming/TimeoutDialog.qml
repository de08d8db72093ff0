import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The host saw no input for a while: the session ends when the count reaches zero.
Rectangle {
    id: dialog
    objectName: "timeoutDialog"

    readonly property bool shown: cppUIModel.timeoutVisible === true

    color: "#60333366"
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    // A and B both say the user is still there.
    function controllerPress(button) {
        if (button === 0 || button === 1)
            streamingCtrl.timeoutHereClicked()
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: 440
        height: content.height + 80
        radius: 12
        color: Colors.backgroundSub

        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 60
            spacing: 16

            Common.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 290
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Timeout_DoNotDetectActivity)
                font.pixelSize: 34
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Common.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: dialog._text(GTexts.Txt_Timeout_SessionEnded)
                color: Colors.colorTextSubtext
                font.pixelSize: 14
            }
            CountdownRing {
                objectName: "timeoutDialog.ring"
                anchors.horizontalCenter: parent.horizontalCenter
                seconds: cppUIModel.timeout
                total: 120
            }
            Buttons.Blue {
                objectName: "timeoutDialog.stillHere"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 40
                navFocus: true
                text: dialog._text(GTexts.Txt_Timeout_StillHere)
                onClicked: streamingCtrl.timeoutHereClicked()
            }
        }
    }
}
