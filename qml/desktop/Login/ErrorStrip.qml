import QtQuick 2.15
import "../../Common" as Common

// The strip above a form's button that names what went wrong; a long text wraps and the
// strip grows with it.
Rectangle {
    property alias text: label.text
    property alias textColor: label.color

    width: 320
    height: Math.max(20, label.implicitHeight + 6)
    radius: 4
    color: "#FF4D4D"

    Common.Text {
        id: label
        objectName: parent.objectName + ".text"
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 12
    }
}
