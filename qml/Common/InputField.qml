import QtQuick 2.15

// A one-line text field whose label floats above the text once there is some or it has focus.
Item {
    id: field

    property string labelText
    property alias text: input.text
    property bool hasError: false
    property bool highlightHover: true
    property bool navFocus: false
    property bool secret: false
    property alias input: input

    signal inputTextChanged(string text)
    signal inputAccepted

    implicitWidth: 320
    implicitHeight: 56

    function takeFocus() {
        input.forceActiveFocus()
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 6
        color: "#14161F"
        border.width: 1
        border.color: field.hasError ? "#FF3E3E"
                                     : input.activeFocus || (field.navFocus && cppUIModel.controllerUsed) ? "#00A3FF"
                                     : field.highlightHover && hover.containsMouse ? "#9B99AD" : "#2A2C38"
        MouseArea {
            id: hover
            anchors.fill: parent
            hoverEnabled: true
            onClicked: input.forceActiveFocus()
        }
    }

    Text {
        id: label
        x: 12
        y: input.activeFocus || input.text.length > 0 ? 6 : (field.height - height) / 2
        text: field.labelText
        font.pixelSize: input.activeFocus || input.text.length > 0 ? 11 : 14
        color: field.hasError ? "#FF3E3E" : input.activeFocus ? "#00A3FF" : "#9B99AD"
        Behavior on y { NumberAnimation { duration: 150 } }
    }

    TextInput {
        id: input
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 12
        anchors.rightMargin: 40
        anchors.bottomMargin: 8
        height: 24
        verticalAlignment: TextInput.AlignVCenter
        color: "#FFFFFF"
        font.family: "Inter"
        font.pixelSize: 14
        echoMode: field.secret ? TextInput.Password : TextInput.Normal
        selectByMouse: true
        clip: true
        onTextEdited: field.inputTextChanged(text)
        onAccepted: field.inputAccepted()
    }
}
