import QtQuick 2.15
import "../../Common" as Common

// A clickable caption of the login and account forms.
Common.Text {
    id: link

    signal clicked

    color: "#00A3FF"
    font.pixelSize: 14
    font.underline: area.containsMouse

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.clicked()
    }
}
