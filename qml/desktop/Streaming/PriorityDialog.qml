import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// No machine in the user's region: connect to another one or end, within the countdown.
// The game controller moves between the two buttons (Terminate first); A presses the
// focused one and B terminates.
Rectangle {
    id: dialog
    objectName: "priorityDialog"

    property int focused: 0
    readonly property var buttons: [terminate, connect]

    function navigationReload() {
        focused = 0
    }
    function controllerPress(button) {
        if (button === 0)
            buttons[focused].clicked()
        else if (button === 1)
            terminate.clicked()
    }
    function navMove(direction) {
        if (direction === 3)
            focused = 0
        else if (direction === 4)
            focused = 1
    }

    color: Colors.backgroundBlack50
    opacity: cppUIModel.priorityVisible ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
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
            width: 380
            spacing: 14
            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: GTexts.texts.get(GTexts.Txt_Priority_NoAvailVMs)
                font.pixelSize: 30
                font.bold: true
            }
            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: GTexts.texts.get(GTexts.Txt_Priority_ConnectToOther)
                font.pixelSize: 16
            }
            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: GTexts.texts.get(GTexts.Txt_Priority_StreamQualityMayVary)
                font.pixelSize: 14
                color: Colors.colorTextSubtext
            }
            CountdownRing {
                anchors.horizontalCenter: parent.horizontalCenter
                value: cppUIModel.priorityTimer
                fraction: cppUIModel.priorityTimer / 20
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20
                Buttons.Blue {
                    id: terminate
                    objectName: "timeout.btnTerminate"
                    width: 160
                    height: 40
                    simple: true
                    navFocus: dialog.focused === 0
                    text: GTexts.texts.get(GTexts.Txt_Global_Terminate).toUpperCase()
                    onClicked: streamingCtrl.priorityCancel()
                }
                Buttons.Blue {
                    id: connect
                    objectName: "timeout.btnConnect"
                    width: 160
                    height: 40
                    navFocus: dialog.focused === 1
                    text: GTexts.texts.get(GTexts.Txt_Global_Connect).toUpperCase()
                    onClicked: streamingCtrl.priorityContinue()
                }
            }
        }
    }
}
