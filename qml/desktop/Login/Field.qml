import QtQuick 2.15
import "../../Common" as Common

// A labelled one-line input of the login and account forms, with their error look.
Item {
    id: field

    property alias text: input.text
    property string label
    property string hint
    property bool error: false
    property bool password: false

    signal accepted
    signal edited

    implicitWidth: 320
    implicitHeight: caption.implicitHeight + 6 + 44

    function takeFocus() {
        input.forceActiveFocus()
    }

    Common.LoginLabel {
        id: caption
        objectName: field.objectName + ".label"
        text: field.label
        hasError: field.error
        focused: input.activeFocus
    }

    Rectangle {
        anchors.top: caption.bottom
        anchors.topMargin: 6
        width: parent.width
        height: 44
        radius: 6
        color: "#14161F"
        border.width: 1
        border.color: field.error ? "#FF4D4D" : input.activeFocus ? "#5B36ED" : "#2A2C38"

        TextInput {
            id: input
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            verticalAlignment: TextInput.AlignVCenter
            color: "#FFFFFF"
            font.family: "Inter"
            font.pixelSize: 14
            echoMode: field.password ? TextInput.Password : TextInput.Normal
            selectByMouse: true
            activeFocusOnTab: true
            clip: true
            onAccepted: field.accepted()
            onTextEdited: field.edited()
        }

        Common.Text {
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            text: field.hint
            color: "#5F6070"
            font.pixelSize: 14
            visible: input.text.length === 0
        }
    }
}
