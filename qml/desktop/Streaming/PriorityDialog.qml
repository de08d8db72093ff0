import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors
import "../../GCNavigation" as GCNavigation

// No machine is free in the user's region: connect to another region, or stop. When the
// count runs out the controller connects on its own.
Rectangle {
    id: dialog
    objectName: "priorityDialog"

    readonly property bool shown: cppUIModel.priorityVisible === true

    color: Colors.colorBlack50
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function navigationReload() {
        buttons.items = [terminate, connect]
        buttons.setItem(0)
    }
    function getNav() {
        return buttons
    }
    onShownChanged: {
        if (shown)
            navigationReload()
    }

    // The host hands A and B to the group; activating a button clicks it.
    GCNavigation.NavGroup {
        id: buttons
        objectName: "priorityDialog.nav"
        onItemActivated: items[index].clicked()
    }
    function controllerPress(button) {
        if (button === 0)
            buttons.activate()
        else if (button === 1)
            buttons.bClicked()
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
            spacing: 14

            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Priority_NoAvailVMs)
                font.pixelSize: 30
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Priority_ConnectToOther)
                font.pixelSize: 16
                wrapMode: Text.Wrap
            }
            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Priority_StreamQualityMayVary)
                color: Colors.colorTextSubtext
                font.pixelSize: 14
            }
            CountdownRing {
                objectName: "priorityDialog.ring"
                anchors.horizontalCenter: parent.horizontalCenter
                seconds: cppUIModel.priorityTimer
                total: 20
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Buttons.Blue {
                    id: terminate
                    objectName: "timeout.btnTerminate"
                    width: 160
                    height: 40
                    simple: true
                    text: dialog._text(GTexts.Txt_Global_Terminate).toUpperCase()
                    onClicked: streamingCtrl.priorityCancel()
                }
                Buttons.Blue {
                    id: connect
                    objectName: "timeout.btnConnect"
                    width: 160
                    height: 40
                    text: dialog._text(GTexts.Txt_Global_Connect).toUpperCase()
                    onClicked: streamingCtrl.priorityContinue()
                }
            }
        }
    }
}
