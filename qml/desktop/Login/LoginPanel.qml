import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "." as Login

// Sign-in with e-mail and password or with Google.
Item {
    id: panel

    property string server
    readonly property alias emailText: emailField.text
    readonly property bool filled: emailField.text.length > 0 && passwordField.text.length > 0

    signal createRequested

    width: 320
    implicitHeight: column.implicitHeight

    function statusText(status) {
        switch (status) {
        case 1:
            return GTexts.texts.get(GTexts.Txt_Login_EMailNotVerified)
        case 2:
            return GTexts.texts.get(GTexts.Txt_Login_WrongCreds)
        case 3:
            return GTexts.texts.get(GTexts.Txt_Login_ServerError)
        }
        return ""
    }

    function login() {
        if (filled && !cppPage.loginInProgress)
            cppPage.loginClicked(emailField.text, passwordField.text, server, remember.checked)
    }

    function fieldEdited() {
        if (cppPage.loginStatus !== 0)
            cppPage.resetLoginStatus()
    }

    // Whenever the panel appears the user can type at once, whatever took the focus while
    // it was hidden or the other pages were being made.
    onVisibleChanged: {
        if (visible)
            emailField.takeFocus()
    }

    // The page empties the password once it is handed over, and fills in the remembered e-mail.
    Connections {
        target: cppPage
        function onEmailChanged() {
            emailField.text = cppPage.email
        }
        function onPasswdChanged() {
            passwordField.text = cppPage.passwd
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 16

        Common.SVGImage {
            width: 140
            height: 36
            source: "qrc:/img/Logo.svg"
        }
        Common.Text {
            text: GTexts.texts.get(GTexts.Txt_Login_LoginToAccount)
            font.pixelSize: 28
            font.bold: true
        }
        Login.Field {
            id: emailField
            objectName: "login.email"
            width: parent.width
            label: GTexts.texts.get(GTexts.Txt_Login_EMail)
            text: cppPage.email
            error: cppPage.loginStatus !== 0
            focus: true
            onEdited: panel.fieldEdited()
            onAccepted: panel.login()
            Component.onCompleted: takeFocus()
        }
        Login.Field {
            id: passwordField
            objectName: "login.password"
            width: parent.width
            label: GTexts.texts.get(GTexts.Txt_Login_Password)
            password: true
            text: cppPage.passwd
            error: cppPage.loginStatus !== 0
            onEdited: panel.fieldEdited()
            onAccepted: panel.login()
        }
        Item {
            width: parent.width
            height: remember.implicitHeight
            Common.Checkbox {
                id: remember
                objectName: "login.rememberMe"
                text: GTexts.texts.get(GTexts.Txt_Login_RememberMe)
                checked: cppPage.remember
                onClicked: cppPage.remember = !checked
            }
            Login.Link {
                anchors.right: parent.right
                objectName: "login.forgot"
                text: GTexts.texts.get(GTexts.Txt_Login_ForgotPassword)
                onClicked: cppPage.forgotClicked()
            }
        }
        Login.ErrorStrip {
            objectName: "login.error"
            visible: cppPage.loginStatus !== 0
            text: panel.statusText(cppPage.loginStatus)
        }
        Buttons.Blue {
            objectName: "login.loginBtn"
            width: 320
            height: 50
            text: GTexts.texts.get(GTexts.Txt_Login_Login)
            enabled: panel.filled
            busy: cppPage.loginInProgress
            onClicked: panel.login()
        }
        Buttons.Blue {
            objectName: "login.loginGoogle"
            width: 320
            height: 50
            simple: true
            text: GTexts.texts.get(GTexts.Txt_Login_WithGoogle)
            enabled: !cppPage.loginInProgress
            onClicked: cppPage.continueWithGoogle(panel.server, remember.checked)
        }
        Row {
            spacing: 6
            Common.Text {
                text: GTexts.texts.get(GTexts.Txt_Login_NewToVantrelium)
                font.pixelSize: 14
            }
            Login.Link {
                objectName: "login.create"
                text: GTexts.texts.get(GTexts.Txt_Login_CreateAccount)
                onClicked: panel.createRequested()
            }
        }
    }
}
