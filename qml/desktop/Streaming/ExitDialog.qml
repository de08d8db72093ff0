import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// Closing the window during a stream: go back to the game or end the session and quit.
Rectangle {
    id: dialog
    objectName: "exitDialog"

    color: Colors.backgroundBlack50
    visible: cppUIModel.exit_Visible

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    Rectangle {
        anchors.centerIn: parent
        width: 400
        height: 165 + picture.height + texts.implicitHeight + buttons.height
        radius: 12
        color: Colors.backgroundSub
        Image {
            id: picture
            anchors.horizontalCenter: parent.horizontalCenter
            y: 55
            width: 75
            height: 45
            source: "qrc:/img/dialogs/redJoy.svg"
            sourceSize: Qt.size(75, 45)
        }
        Column {
            id: texts
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: picture.bottom
            anchors.topMargin: 30
            spacing: 12
            Common.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                text: GTexts.texts.get(GTexts.Txt_Exit_ProgressMayLost)
                font.pixelSize: 34
                font.bold: true
            }
            Common.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: GTexts.texts.get(GTexts.Txt_Exit_MakeSureExitProperly)
                font.pixelSize: 14
            }
        }
        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: texts.bottom
            anchors.topMargin: 40
            height: 40
            spacing: 20
            Buttons.Blue {
                objectName: "exit.btnGoBack"
                width: 160
                height: 40
                simple: true
                text: GTexts.texts.get(GTexts.Txt_Global_GoBack).toUpperCase()
                onClicked: streamingCtrl.closeExitDialog()
            }
            Buttons.Blue {
                objectName: "exit.btnCloseApp"
                width: 160
                height: 40
                text: GTexts.texts.get(GTexts.Txt_Global_CloseApp).toUpperCase()
                onClicked: streamingCtrl.exitSession()
            }
        }
    }
}
