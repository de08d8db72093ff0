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

    // What Retry repeats: the e-mail sign-in or Google's.
    property bool _lastWasGoogle: false

    function login() {
        if (filled && !cppPage.loginInProgress) {
            _lastWasGoogle = false
            cppPage.loginClicked(emailField.text, passwordField.text, server, remember.checked)
        }
    }
    function loginWithGoogle() {
        if (!cppPage.loginInProgress) {
            _lastWasGoogle = true
            cppPage.continueWithGoogle(server, remember.checked)
        }
    }
    function retry() {
        if (_lastWasGoogle)
            loginWithGoogle()
        else
            login()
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

    // The page empties the password once the sign-in went through, and fills in the
    // remembered e-mail.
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
            width: parent.width
            wrapMode: Text.WordWrap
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
            // Red only when the service says the credentials are wrong.
            error: cppPage.loginStatus === 2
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
            error: cppPage.loginStatus === 2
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
            visible: cppPage.loginStatus !== 0 && cppPage.loginStatus !== 7
            text: panel.statusText(cppPage.loginStatus)
        }
        // No service reached: what failed on the way, and a second try.
        Rectangle {
            objectName: "login.network"
            visible: cppPage.loginStatus === 7
            width: parent.width
            height: networkText.implicitHeight + 16
            radius: 6
            color: "#33FDA018"
            border.width: 1
            border.color: "#FDA018"
            Common.Text {
                id: networkText
                objectName: "login.networkText"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20 - retryLink.width - 10
                wrapMode: Text.WordWrap
                text: cppPage.netError
                font.pixelSize: 12
            }
            Login.Link {
                id: retryLink
                objectName: "login.retry"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: GTexts.texts.get(GTexts.Txt_Global_Retry)
                font.pixelSize: 12
                font.bold: true
                onClicked: panel.retry()
            }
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
            onClicked: panel.loginWithGoogle()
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
