import QtQuick 2.15

// The support chat's round button.
Item {
    id: chat

    property bool navFocus: false

    signal clicked

    width: 56
    height: 56

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: mouse.containsMouse || (chat.navFocus && cppUIModel.controllerUsed) ? "#4DBFFF" : "#00A3FF"
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    SVGImage {
        anchors.centerIn: parent
        width: 28
        height: 28
        source: "qrc:/img/chat.svg"
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chat.clicked()
    }
}
