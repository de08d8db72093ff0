import QtQuick 2.15
import "../../Common" as Common

// The strip above a form's button that names what went wrong.
Rectangle {
    property alias text: label.text
    property alias textColor: label.color

    width: 320
    height: 20
    radius: 4
    color: "#FF4D4D"

    Common.Text {
        id: label
        anchors.centerIn: parent
        font.pixelSize: 12
    }
}
