import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors

// Asked after the crash-report choice changed: the change needs a relaunch.
Rectangle {
    id: dialog
    objectName: "crashReportsRestart"

    color: Colors.backgroundMain60

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    // The sharing bit flips only when the client relaunches with it.
    function relaunch() {
        modalsCtrl.advancedClicked(4)
        modalsCtrl.restartRequested()
    }
    function cancel() {
        modalsCtrl.dialogClosed()
    }
    function controllerPress(button) {
        if (button === 0)
            relaunch()
        else if (button === 1)
            cancel()
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        objectName: "crashReportsRestart.panel"
        anchors.centerIn: parent
        width: 400
        height: 255
        radius: 12
        color: Colors.backgroundSub
        border.width: 1
        border.color: Colors.colorBorderWhite

        // Wide enough for the two 160-pixel buttons side by side.
        Column {
            anchors.centerIn: parent
            width: 340
            spacing: 20

            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Dialogs_CrashReports)
                font.pixelSize: 30
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Dialogs_TheChangeWillTakeEffect)
                font.pixelSize: 16
                wrapMode: Text.Wrap
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Buttons.Blue {
                    objectName: "crashReportsRestart.relaunch"
                    width: 160
                    height: 40
                    text: dialog._text(GTexts.Txt_Global_RelaunchNow).toUpperCase()
                    padHint: "A"
                    navFocus: true
                    onClicked: dialog.relaunch()
                }
                Buttons.Blue {
                    objectName: "crashReportsRestart.cancel"
                    width: 160
                    height: 40
                    simple: true
                    text: dialog._text(GTexts.Txt_Global_Cancel).toUpperCase()
                    padHint: "B"
                    onClicked: dialog.cancel()
                }
            }
        }
    }
}
