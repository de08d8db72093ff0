import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../Login" as Login

// Registration of a new account.
Item {
    id: panel

    readonly property bool filled: emailField.text.length > 0 && passField.text.length > 0
                                   && passField.text === repeatField.text

    signal backRequested

    width: 320
    implicitHeight: column.implicitHeight

    function create() {
        if (filled)
            cppPage.createClicked(emailField.text, passField.text, repeatField.text)
    }

    function clear() {
        emailField.text = ""
        passField.text = ""
        repeatField.text = ""
    }

    Column {
        id: column
        width: parent.width
        spacing: 16

        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Create_CreateAccount)
            font.pixelSize: 28
            font.bold: true
        }
        Login.Field {
            id: emailField
            objectName: "create.email"
            width: parent.width
            label: GTexts.texts.get(GTexts.Txt_Login_EMail)
            error: cppPage.errorCode === 0
            onEdited: cppPage.resetCreateLoginStatus()
            onAccepted: panel.create()
        }
        Login.Field {
            id: passField
            objectName: "create.password"
            width: parent.width
            label: GTexts.texts.get(GTexts.Txt_Login_Password)
            hint: GTexts.texts.get(GTexts.Txt_Create_AtLeast)
            password: true
            error: cppPage.errorCode === 1
            onEdited: cppPage.resetCreateLoginStatus()
            onAccepted: panel.create()
        }
        Login.Field {
            id: repeatField
            objectName: "create.repeat"
            width: parent.width
            label: GTexts.texts.get(GTexts.Txt_Create_RepeatPass)
            password: true
            error: cppPage.errorCode === 1
            onEdited: cppPage.resetCreateLoginStatus()
            onAccepted: panel.create()
        }
        Login.ErrorStrip {
            objectName: "create.error"
            height: cppPage.errorCode !== -1 ? 20 : 0
            opacity: cppPage.errorCode !== -1 ? 1 : 0
            visible: height > 0
            text: cppPage.errorMsg
            Behavior on height { NumberAnimation { duration: 300 } }
            Behavior on opacity { NumberAnimation { duration: 300 } }
        }
        // The two documents open through the page: 0 the privacy policy, 1 the terms of use.
        Common.Text {
            objectName: "create.documents"
            width: parent.width
            wrapMode: Text.WordWrap
            text: GTexts.texts.get(GTexts.Txt_Create_BySigningUp) + " <a href=\"1\">"
                  + GTexts.texts.get(GTexts.Txt_Global_TermsAndConditions) + "</a> &amp; <a href=\"0\">"
                  + GTexts.texts.get(GTexts.Txt_Global_PrivacyPolicy) + "</a>"
            textFormat: Text.StyledText
            linkColor: "#9B99AD"
            color: "#9B99AD"
            font.pixelSize: 12
            onLinkActivated: cppPage.linkClicked(parseInt(link))
        }
        Buttons.Blue {
            objectName: "create.signUp"
            width: 320
            height: 50
            text: GTexts.texts.get(GTexts.Txt_Create_SignUp)
            enabled: panel.filled
            onClicked: panel.create()
        }
        Row {
            spacing: 6
            Common.Text {
                text: GTexts.texts.get(GTexts.Txt_Create_AlreadyHave)
                font.pixelSize: 14
            }
            Login.Link {
                objectName: "create.login"
                text: GTexts.texts.get(GTexts.Txt_Forgot_Log_In)
                onClicked: {
                    panel.clear()
                    panel.backRequested()
                }
            }
        }
    }
}
