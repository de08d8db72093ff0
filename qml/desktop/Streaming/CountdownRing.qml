import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// A countdown: an arc from the top, counter-clockwise, whose sweep is the part left.
Item {
    id: root

    property int value: 0
    property real fraction: 0

    width: 80
    height: 80

    onFractionChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 5
            ctx.strokeStyle = Colors.colorWhite15
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 3, 0, 2 * Math.PI)
            ctx.stroke()
            var f = Math.max(0, Math.min(1, root.fraction))
            if (f <= 0)
                return
            ctx.strokeStyle = Colors.colorError
            ctx.beginPath()
            var start = -Math.PI / 2
            ctx.arc(width / 2, height / 2, width / 2 - 3, start, start - f * 2 * Math.PI, true)
            ctx.stroke()
        }
    }
    Column {
        anchors.centerIn: parent
        Common.Text {
            objectName: "countdown.value"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.value
            font.pixelSize: 24
            font.bold: true
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: GTexts.texts.get(GTexts.Txt_Queue_Seconds)
            font.pixelSize: 11
            color: Colors.colorTextSubtext
        }
    }
}
