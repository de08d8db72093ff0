import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// A short notice that the connection is weaker than the stream asks for: the measured
// bandwidth and latency beside what is recommended, each coloured by its grade. It lowers
// its flag on its own.
Rectangle {
    id: notice
    objectName: "unstableConnection"

    property int showMs: 7000

    readonly property bool shown: streamModel.streamStarted === true && cppUIModel.unstableConVisible === true
    readonly property int recommended: cppUIModel.recommendedBitrate
    readonly property int bandwidth: Math.floor(speedtestModel.speedTest / 1024 / 1024)
    readonly property real latency: speedtestModel.sessionPing
    readonly property int bandwidthGrade: bandwidth <= 0 ? 0
                                          : bandwidth >= 1.3 * recommended ? 3
                                          : bandwidth >= 1.2 * recommended ? 2
                                          : bandwidth >= recommended ? 1 : 0
    readonly property int latencyGrade: latency < 0 || latency > 60 ? 0 : latency > 40 ? 1 : latency >= 20 ? 2 : 3
    readonly property int grade: Math.min(bandwidthGrade, latencyGrade)
    readonly property var _pictures: ["4_oh", "3_meh", "2_ok", "1_ex"]
    readonly property string picture: "qrc:/img/" + _pictures[grade] + ".svg"

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    // Inline components do not see this file's script imports.
    readonly property color _subtext: Colors.colorTextSubtext
    function _colour(value) {
        return [Colors.colorError, Colors.colorAlert, Colors.colorAccent, Colors.colorSuccess][value]
    }

    width: 660
    height: 130
    radius: 12
    color: Colors.backgroundSub
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    Timer {
        objectName: "unstableConnection.timer"
        interval: notice.showMs
        running: notice.shown
        onTriggered: cppUIModel.unstableConVisible = false
    }

    component Figure: Column {
        id: figure
        property string heading
        property string measured
        property string recommendedText
        property int figureGrade: 0
        width: 250
        spacing: 4
        Common.Text {
            text: figure.heading
            color: notice._subtext
            font.pixelSize: 12
            font.weight: Font.Bold
        }
        Row {
            spacing: 24
            Column {
                Common.Text {
                    text: notice._text(GTexts.Txt_ConnTest_Measured)
                    color: notice._subtext
                    font.pixelSize: 10
                }
                Common.Text {
                    objectName: figure.objectName + ".measured"
                    text: figure.measured
                    color: notice._colour(figure.figureGrade)
                    font.pixelSize: 44
                    font.weight: Font.Bold
                }
            }
            Column {
                Common.Text {
                    text: notice._text(GTexts.Txt_ConnTest_Recommended)
                    color: notice._subtext
                    font.pixelSize: 10
                }
                Common.Text {
                    text: figure.recommendedText
                    font.pixelSize: 24
                    font.weight: Font.Bold
                }
            }
        }
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 20
        spacing: 20
        Common.SVGImage {
            objectName: "unstableConnection.picture"
            anchors.verticalCenter: parent.verticalCenter
            width: 75
            height: 70
            source: notice.picture
        }
        Figure {
            objectName: "unstableConnection.bandwidth"
            heading: notice._text(GTexts.Txt_ConnTest_Bandwidth)
            measured: notice.bandwidth >= 100 ? "100+" : notice.bandwidth <= 0 ? "" : String(notice.bandwidth)
            recommendedText: "> " + Math.ceil(1.3 * notice.recommended)
            figureGrade: notice.bandwidthGrade
        }
        Figure {
            objectName: "unstableConnection.latency"
            heading: notice._text(GTexts.Txt_ConnTest_Latency)
            measured: notice.latency < 0 ? "" : notice.latency === 0 ? "1" : String(Math.round(notice.latency))
            recommendedText: "< 20"
            figureGrade: notice.latencyGrade
        }
    }
}
