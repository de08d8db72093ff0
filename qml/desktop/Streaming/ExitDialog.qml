import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// Closing the window during a session: back to the game, or end it and leave.
Rectangle {
    id: dialog
    objectName: "exitDialog"

    color: Colors.colorBlack50
    visible: cppUIModel.exit_Visible === true

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: 400
        height: 165 + picture.height + title.height + note.height + buttons.height
        radius: 12
        color: Colors.backgroundSub

        Common.SVGImage {
            id: picture
            y: 55
            anchors.horizontalCenter: parent.horizontalCenter
            width: 75
            height: 45
            source: "qrc:/img/dialogs/redJoy.svg"
        }
        Common.Text {
            id: title
            anchors.top: picture.bottom
            anchors.topMargin: 25
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: dialog._text(GTexts.Txt_Exit_ProgressMayLost)
            font.pixelSize: 34
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Common.Text {
            id: note
            anchors.top: title.bottom
            anchors.topMargin: 15
            anchors.horizontalCenter: parent.horizontalCenter
            text: dialog._text(GTexts.Txt_Exit_MakeSureExitProperly)
            color: Colors.colorTextSubtext
            font.pixelSize: 14
        }
        Row {
            id: buttons
            anchors.top: note.bottom
            anchors.topMargin: 30
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Buttons.Blue {
                objectName: "exitDialog.goBack"
                width: 160
                height: 40
                simple: true
                text: dialog._text(GTexts.Txt_Global_GoBack).toUpperCase()
                onClicked: streamingCtrl.closeExitDialog()
            }
            Buttons.Blue {
                objectName: "exitDialog.closeApp"
                width: 160
                height: 40
                text: dialog._text(GTexts.Txt_Global_CloseApp).toUpperCase()
                onClicked: streamingCtrl.exitSession()
            }
        }
    }
}
