import QtQuick 2.15
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The statistics panel; the red dot marks a wrong packet for a second.
Column {
    id: stats
    objectName: "streaming.stats"
    spacing: 4

    Rectangle {
        color: Colors.backgroundStats
        width: lines.implicitWidth + 16
        height: lines.implicitHeight + 12
        radius: 4
        Column {
            id: lines
            x: 8
            y: 6
            Common.Text { text: streamModel.bitrate; font.pixelSize: 12 }
            Common.Text {
                text: "RF: " + streamModel.realfps + " R: " + streamModel.rstotal + " F: " + streamModel.rsfailed
                      + " U: " + Number(streamModel.rsRedundancy).toFixed(2) + " B: " + streamModel.rsBuf
                      + " (" + Number(streamModel.rsBufAvg).toFixed(2) + ")" + " NB: " + streamModel.nacBuf
                      + " MR: " + streamModel.mouseRTT
                font.pixelSize: 12
            }
            Common.Text {
                text: streamModel.ffp + " " + streamModel.udp + " HW: " + streamModel.hwType + " hFmt: "
                      + streamModel.hPixFmt + " fFmt: " + streamModel.fPixFmt + " codec: " + streamModel.codec
                font.pixelSize: 12
            }
        }
    }
    Rectangle {
        objectName: "stats.wrongPacket"
        width: 30
        height: 30
        radius: 15
        color: Colors.colorError
        visible: streamModel.rsWrongPacket
    }
    Connections {
        target: streamModel
        function onRsWrongPacketChanged(value) {
            if (value && !dotTimer.running)
                dotTimer.start()
        }
    }
    Timer {
        id: dotTimer
        interval: 1000
        onTriggered: streamModel.rsWrongPacket = false
    }
}
