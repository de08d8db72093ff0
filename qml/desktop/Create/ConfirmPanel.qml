import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../Login" as Login

// The registered account's confirmation mail: sent, and sent again on request.
Item {
    id: panel

    readonly property int countdown: theUser.repeatTimeout

    signal backRequested

    width: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 16

        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Confirm_LetsBegin)
            font.pixelSize: 28
            font.bold: true
        }
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Confirm_ConfirmEMail)
            color: "#9B99AD"
            font.pixelSize: 14
        }
        Common.Text {
            objectName: "confirm.email"
            text: cppPage.regEmail
            font.pixelSize: 14
            font.bold: true
        }
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Confirm_DidntReceive1)
            color: "#9B99AD"
            font.pixelSize: 14
        }
        Login.Link {
            objectName: "confirm.resend"
            text: GTexts.texts.get(GTexts.Txt_Confirm_DidntReceive2) + (panel.countdown > 0 ? " (" + panel.countdown + ")" : "")
            color: panel.countdown > 0 ? "#9B99AD" : "#00A3FF"
            onClicked: {
                if (panel.countdown === 0)
                    cppPage.resendClicked(cppPage.regEmail)
            }
        }
        Login.ErrorStrip {
            objectName: "confirm.message"
            visible: cppPage.confMsg.length > 0
            color: cppPage.confOk ? "#3DDC84" : "#FF4D4D"
            textColor: cppPage.confOk ? "#000000" : "#FFFFFF"
            text: cppPage.confMsg
        }
        Buttons.Blue {
            width: 320
            height: 50
            text: GTexts.texts.get(GTexts.Txt_Confirm_BackToLogin)
            onClicked: panel.backRequested()
        }
    }
}
