import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "." as Login

// The forgotten-password request and, once sent, what to do next.
Item {
    id: panel

    property string initialEmail
    readonly property int countdown: theUser.repeatTimeout
    readonly property string countdownText: countdown > 0 ? " (" + countdown + ")" : ""

    width: 320
    implicitHeight: cppPage.loginStatus === 4 ? sent.implicitHeight : form.implicitHeight

    function send() {
        if (emailField.text.length > 0 && countdown === 0)
            cppPage.forgotClicked(emailField.text)
    }

    onVisibleChanged: {
        if (visible)
            emailField.text = initialEmail
        else if (cppPage.loginStatus !== 0)
            cppPage.resetLoginStatus()
    }

    Column {
        id: form
        width: parent.width
        spacing: 16
        visible: cppPage.loginStatus === 0 || cppPage.loginStatus > 4

        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Forgot_ForgotPass)
            font.pixelSize: 28
            font.bold: true
        }
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            text: GTexts.texts.get(GTexts.Txt_Forgot_EnterEMail)
            color: "#9B99AD"
            font.pixelSize: 14
        }
        Login.Field {
            id: emailField
            objectName: "forgot.email"
            width: parent.width
            label: GTexts.texts.get(GTexts.Txt_Login_EMail)
            error: cppPage.loginStatus === 5 || cppPage.loginStatus === 6
            onEdited: {
                if (cppPage.loginStatus !== 0)
                    cppPage.resetLoginStatus()
            }
            onAccepted: panel.send()
        }
        Login.ErrorStrip {
            objectName: "forgot.error"
            visible: cppPage.loginStatus === 5 || cppPage.loginStatus === 6
            text: cppPage.loginStatus === 5 ? GTexts.texts.get(GTexts.Txt_Forgot_EMailInvalid)
                                            : GTexts.texts.get(GTexts.Txt_Forgot_UnableToSend)
        }
        Buttons.Blue {
            objectName: "forgot.sendBtn"
            width: 320
            height: 50
            text: GTexts.texts.get(GTexts.Txt_Forgot_Send) + panel.countdownText
            enabled: emailField.text.length > 0 && panel.countdown === 0
            onClicked: panel.send()
        }
        Row {
            spacing: 6
            Common.Text {
                text: GTexts.texts.get(GTexts.Txt_Forgot_RememberPass)
                font.pixelSize: 14
            }
            Login.Link {
                text: GTexts.texts.get(GTexts.Txt_Forgot_Log_In)
                onClicked: cppPage.loginClicked()
            }
        }
    }

    Column {
        id: sent
        objectName: "forgot.sent"
        width: parent.width
        spacing: 16
        visible: cppPage.loginStatus === 4

        Common.Text {
            textFormat: Text.StyledText
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Forgot_PassResetSent)
            font.pixelSize: 28
            font.bold: true
        }
        Common.Text {
            text: GTexts.texts.get(GTexts.Txt_Forgot_ResetLinkSent)
            color: "#9B99AD"
            font.pixelSize: 14
        }
        Common.Text {
            text: emailField.text
            font.pixelSize: 14
            font.bold: true
        }
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Forgot_FollowDirections)
            color: "#9B99AD"
            font.pixelSize: 14
        }
        // The table's text ends inside an open link: the countdown goes into it.
        Common.Text {
            objectName: "forgot.again"
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            text: GTexts.texts.get(GTexts.Txt_Forgot_DidntReceive) + panel.countdownText + "</a>."
            color: "#9B99AD"
            linkColor: "#00A3FF"
            font.pixelSize: 14
            onLinkActivated: {
                if (panel.countdown === 0)
                    cppPage.repeatForgot(emailField.text)
            }
        }
        Buttons.Blue {
            width: 320
            height: 50
            text: GTexts.texts.get(GTexts.Txt_Forgot_BackToLogIn)
            onClicked: cppPage.loginClicked()
        }
    }
}
