import QtQuick 2.15
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// One gateway's row: its place, its bar and its ping; the best one in large print.
Item {
    id: row

    property string place
    property int ping: 0
    property real value: 0
    property bool best: false

    height: 12

    Common.Text {
        id: placeText
        width: 120
        anchors.verticalCenter: parent.verticalCenter
        text: row.place.toUpperCase()
        elide: Text.ElideRight
        font.pixelSize: 11
        font.weight: Font.Bold
        color: Colors.colorTextSubtext
    }
    PingBand {
        anchors.left: placeText.right
        anchors.right: pingText.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        value: row.value
    }
    Common.Text {
        id: pingText
        objectName: "pingrow.ping"
        width: 40
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: row.ping
        font.pixelSize: row.best ? 24 : 10
        font.weight: Font.Bold
    }
}
