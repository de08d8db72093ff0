import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The seconds left, inside an arc from the top whose sweep is the share of the whole wait.
Item {
    id: ring

    property int seconds: 0
    property int total: 1

    width: 80
    height: 80

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var share = Math.max(0, Math.min(1, ring.seconds / ring.total))
            if (share <= 0)
                return
            ctx.lineWidth = 5
            ctx.strokeStyle = Colors.colorError
            ctx.beginPath()
            // Counter-clockwise from the top.
            ctx.arc(width / 2, height / 2, width / 2 - 3, -Math.PI / 2, -Math.PI / 2 - share * 2 * Math.PI, true)
            ctx.stroke()
        }
    }
    onSecondsChanged: arc.requestPaint()
    onTotalChanged: arc.requestPaint()

    Column {
        anchors.centerIn: parent
        Common.Text {
            objectName: "countdown.seconds"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ring.seconds
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: GTexts.texts ? GTexts.get(GTexts.Txt_Queue_Seconds) : ""
            color: Colors.colorTextSubtext
            font.pixelSize: 10
        }
    }
}
