import QtQuick 2.15

// A check box with its label; the owner decides what a click means.
Item {
    id: box

    property bool checked: false
    property string text
    property int commonPixSize: 14
    property bool navFocus: false

    signal clicked

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(18, label.implicitHeight)
    // Reached with Tab among the form's fields; Space toggles it.
    activeFocusOnTab: true
    Keys.onSpacePressed: clicked()

    Row {
        id: row
        spacing: 10
        Rectangle {
            width: 18
            height: 18
            radius: 4
            color: "#40414A"
            border.width: (box.navFocus && cppUIModel.controllerUsed) || box.activeFocus ? 1 : 0
            border.color: "#FFFFFF"
            Rectangle {
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 2
                color: "#00A3FF"
                visible: box.checked
            }
        }
        Text {
            id: label
            text: box.text
            color: "#FFFFFF"
            font.pixelSize: box.commonPixSize
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: box.clicked()
    }
}
