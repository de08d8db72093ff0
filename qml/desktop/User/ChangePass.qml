import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The password popup; closing it forgets what was typed.
Rectangle {
    id: popup

    property var page
    signal changed

    function open() {
        visible = true
        oldField.takeFocus()
    }
    function close() {
        visible = false
        oldField.text = ""
        newField.text = ""
        confirmField.text = ""
        page.cppPage.resetPassErrors()
    }

    // The service's answer comes later; a refusal shows as the page's passError.
    Connections {
        target: popup.page ? popup.page.cppPage : null
        function onPasswordSaved() {
            popup.close()
            popup.changed()
        }
    }

    objectName: "user.passPopup"
    visible: false
    anchors.centerIn: parent
    width: 440
    height: column.implicitHeight + 60
    radius: 8
    color: Colors.backgroundSub
    z: 10

    Column {
        id: column
        anchors.centerIn: parent
        width: 360
        spacing: 14
        Common.Text { text: popup.page._t(GTexts.Txt_User_ChangePassword); font.pixelSize: 20 }
        Common.PasswordField {
            id: oldField
            objectName: "user.pass.old"
            width: parent.width
            showEye: false
            labelText: popup.page._t(GTexts.Txt_User_CurrentPassword)
            onInputTextChanged: popup.page.cppPage.resetPassErrors()
        }
        Common.PasswordField {
            id: newField
            objectName: "user.pass.new"
            width: parent.width
            showEye: false
            labelText: popup.page._t(GTexts.Txt_User_NewPassword)
            helperText: popup.page._t(GTexts.Txt_User_AtLeastEight)
            onInputTextChanged: popup.page.cppPage.resetPassErrors()
        }
        Common.PasswordField {
            id: confirmField
            objectName: "user.pass.confirm"
            width: parent.width
            showEye: false
            labelText: popup.page._t(GTexts.Txt_User_ConfirmPassword)
            onInputTextChanged: popup.page.cppPage.resetPassErrors()
        }
        Common.Text {
            objectName: "user.pass.error"
            visible: text.length > 0
            text: popup.page.cppPage.passError
            color: Colors.colorError
        }
        Row {
            spacing: 16
            Buttons.Blue {
                simple: true
                height: 40
                text: popup.page._t(GTexts.Txt_Global_Cancel)
                onClicked: popup.close()
            }
            Buttons.Blue {
                objectName: "user.pass.save"
                height: 40
                text: popup.page._t(GTexts.Txt_Global_Save)
                onClicked: popup.page.cppPage.savePass(oldField.text, newField.text, confirmField.text)
            }
        }
    }
}
