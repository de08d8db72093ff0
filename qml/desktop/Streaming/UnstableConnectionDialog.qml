import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The unstable-connection notice: measured bandwidth and latency against what the stream
// needs, each graded 0 (bad) to 3 (fine); the lower grade picks the picture. It lowers
// itself after a while and takes no buttons.
Rectangle {
    id: notice
    objectName: "unstableConnection"

    property int shownMs: 7000
    readonly property bool raised: streamModel.streamStarted && cppUIModel.unstableConVisible
    readonly property real recommended: cppUIModel.recommendedBitrate
    readonly property int bandwidth: Math.floor(speedtestModel.speedTest / 1024 / 1024)
    readonly property real latency: speedtestModel.sessionPing
    readonly property int bandwidthGrade: bandwidth <= 0 || bandwidth < recommended ? 0
                                          : bandwidth >= 1.3 * recommended ? 3
                                          : bandwidth >= 1.2 * recommended ? 2 : 1
    readonly property int latencyGrade: latency < 0 || latency > 60 ? 0 : latency > 40 ? 1 : latency >= 20 ? 2 : 3
    readonly property int grade: Math.min(bandwidthGrade, latencyGrade)
    readonly property string bandwidthText: bandwidth <= 0 ? "" : bandwidth >= 100 ? "100+" : "" + bandwidth
    readonly property string latencyText: latency < 0 ? "" : latency === 0 ? "1" : "" + Math.round(latency)
    readonly property string recommendedText: "> " + Math.ceil(1.3 * recommended)

    function gradeColor(value) {
        return [Colors.colorError, Colors.colorAlert, Colors.colorAccent, Colors.colorSuccess][value]
    }
    function controllerPress(button) {
    }

    width: 620
    height: 130
    radius: 10
    color: Colors.backgroundSub
    opacity: raised ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    onRaisedChanged: if (raised) lowerTimer.restart()
    Timer {
        id: lowerTimer
        interval: notice.shownMs
        onTriggered: cppUIModel.unstableConVisible = false
    }

    Image {
        objectName: "unstable.picture"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 75
        height: 70
        source: "qrc:/img/" + ["4_oh.png", "3_meh.png", "2_ok.png", "1_ex.png"][notice.grade]
    }

    component Figure: Column {
        property string caption
        property string value
        property color valueColor: "#FFFFFF"
        spacing: 2
        Common.Text { text: caption; font.pixelSize: 11; color: "#9B99AD" }
        Common.Text { text: value; font.pixelSize: 44; font.bold: true; color: valueColor }
    }

    Row {
        x: 115
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Column {
            width: 250
            Common.Text { text: GTexts.texts.get(GTexts.Txt_ConnTest_Bandwidth); font.pixelSize: 12; font.bold: true }
            Row {
                spacing: 20
                Figure {
                    objectName: "unstable.bandwidth"
                    caption: GTexts.texts.get(GTexts.Txt_ConnTest_Measured)
                    value: notice.bandwidthText
                    valueColor: notice.gradeColor(notice.bandwidthGrade)
                }
                Figure {
                    objectName: "unstable.recommendedBandwidth"
                    caption: GTexts.texts.get(GTexts.Txt_ConnTest_Recommended)
                    value: notice.recommendedText
                }
            }
        }
        Column {
            width: 250
            Common.Text { text: GTexts.texts.get(GTexts.Txt_ConnTest_Latency); font.pixelSize: 12; font.bold: true }
            Row {
                spacing: 20
                Figure {
                    objectName: "unstable.latency"
                    caption: GTexts.texts.get(GTexts.Txt_ConnTest_Measured)
                    value: notice.latencyText
                    valueColor: notice.gradeColor(notice.latencyGrade)
                }
                Figure {
                    caption: GTexts.texts.get(GTexts.Txt_ConnTest_Recommended)
                    value: "< 20"
                }
            }
        }
    }
}
