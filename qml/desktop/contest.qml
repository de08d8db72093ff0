import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import GTexts 1.0
import VtrlNavigation 1.0 as VN
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors
import "../GCNavigation" as GC
import "ConnTestItems" as Items

// The connection test: the gateways' pings while it runs, then the graded results with tips.
Page {
    id: page
    objectName: "page.contest"
    title: "Connection test"

    property bool pingsRequested: false
    property bool tipsOpen: false
    property int dots: 1

    readonly property bool running: speedtestModel.conTestRunning
    readonly property bool small: height <= 700
    readonly property real bandwidth: Number(speedtestModel.conTestBandwidth)
    readonly property real latency: Number(speedtestModel.conTestPing)
    readonly property real recommended: cppUIModel.recommendedBitrate
    readonly property int bandwidthGrade: {
        if (isNaN(bandwidth) || bandwidth <= 0)
            return 0
        if (bandwidth >= 1.3 * recommended)
            return 3
        if (bandwidth >= 1.2 * recommended)
            return 2
        return bandwidth >= recommended ? 1 : 0
    }
    readonly property int latencyGrade: isNaN(latency) || latency < 0 || latency > 60 ? 0
                                        : latency > 40 ? 1 : latency > 20 ? 2 : 3
    readonly property bool latencyKnown: latency > 0
    readonly property int grade: latencyKnown ? Math.min(bandwidthGrade, latencyGrade) : bandwidthGrade
    readonly property var gradeColors: [Colors.colorError, Colors.colorAlert, Colors.colorAccent, Colors.colorSuccess]
    readonly property string verdict: [_t(GTexts.Txt_ConnTest_OhDear), _t(GTexts.Txt_ConnTest_Meh),
                                       _t(GTexts.Txt_ConnTest_Ok), _t(GTexts.Txt_ConnTest_Excelent)][grade]
    readonly property string bandwidthText: bandwidth >= 100 ? "100+" : bandwidth > 0 ? speedtestModel.conTestBandwidth : "-"
    readonly property string latencyText: latencyKnown ? speedtestModel.conTestPing : "-"

    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function recheck() {
        if (!running)
            cppPage.recheckClicked()
    }
    function backHome() {
        if (!running)
            cppPage.backClicked()
    }

    onBeforeShow: {
        pingsRequested = false
        tipsOpen = false
    }
    onShowed: {
        clearGroups()
        appendNavGroups([tipsGroup, buttonsGroup])
        activateNavGroup(1)
    }

    GC.NavGroup {
        id: tipsGroup
        items: [tipsRow]
        onItemActivated: page.tipsOpen = !page.tipsOpen
    }
    GC.NavGroup {
        id: buttonsGroup
        items: [backButton, recheckButton]
        onItemActivated: index === 0 ? page.backHome() : page.recheck()
    }

    Rectangle {
        anchors.fill: parent
        color: "#060912"
    }

    // The pings, while the test runs or on request.
    Item {
        id: pingView
        objectName: "contest.pings"
        anchors.fill: parent
        visible: page.running || page.pingsRequested

        ListView {
            id: pingList
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -20
            width: 920
            height: Math.min(contentHeight, 500)
            spacing: 15
            clip: true
            model: speedtestModel.pings
            Controls.ScrollBar.vertical: Controls.ScrollBar {}
            delegate: Items.PingRow {
                width: pingList.width - 20
                height: index === 0 ? 28 : 12
                place: name
                ping: model.ping
                value: model.value
                best: index === 0
            }
        }
        // No gateway answered yet: words instead of an empty scale.
        Common.Text {
            objectName: "contest.noPings"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -20
            visible: pingList.count === 0
            text: GTexts.texts.get(GTexts.Txt_ConnTest_NoPings)
            color: Colors.colorTextSubtext
            font.pixelSize: 18
        }
        Row {
            anchors.top: pingList.bottom
            anchors.topMargin: 15
            anchors.horizontalCenter: pingList.horizontalCenter
            visible: pingList.count > 0
            spacing: 10
            Common.Text {
                text: page._t(GTexts.Txt_ConnTest_LatencyMS)
                font.pixelSize: 10
                color: Colors.colorTextSubtext
            }
            Repeater {
                model: ["0", "20", "40", "60", "80"]
                Common.Text {
                    width: 150
                    text: modelData
                    font.pixelSize: 10
                    color: Colors.colorTextSubtext
                }
            }
        }
        Row {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 30
            spacing: 10
            Common.SVGImage {
                width: 32
                height: 32
                source: "qrc:/img/logo_test.svg"
            }
            Common.Text {
                anchors.verticalCenter: parent.verticalCenter
                text: page._t(GTexts.Txt_ConnTest_ConnectionTest) + (page.running && !page.pingsRequested
                                                                    ? ".".repeat(page.dots) : "")
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
        Buttons.Blue {
            objectName: "contest.backToResults"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 30
            width: Math.max(140, preferredWidth)
            height: 40
            simple: true
            visible: !page.running
            text: page._t(GTexts.Txt_ConnTest_BackToResults).toUpperCase()
            onClicked: page.pingsRequested = false
        }
        Timer {
            interval: 400
            repeat: true
            running: pingView.visible && page.running
            onTriggered: page.dots = page.dots % 3 + 1
        }
    }

    // The graded results.
    Column {
        id: resultView
        objectName: "contest.results"
        anchors.centerIn: parent
        width: parent.width
        spacing: page.small ? 10 : 20
        visible: !pingView.visible

        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page._t(GTexts.Txt_ConnTest_ConnectionTestResults)
            font.pixelSize: 36
            font.weight: Font.Light
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.small ? 66 : 95
            height: page.small ? 42 : 60
            fillMode: Image.PreserveAspectFit
            source: "qrc:/img/" + ["4_oh.png", "3_meh.png", "2_ok.png", "1_ex.png"][page.grade]
        }
        Common.Text {
            objectName: "contest.verdict"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !page.tipsOpen
            text: page.verdict
            font.pixelSize: 18
            font.weight: Font.Bold
            color: page.gradeColors[page.grade]
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 520
            visible: !page.tipsOpen
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 18
            text: [page._t(GTexts.Txt_ConnTest_ConnectionPoor), page._t(GTexts.Txt_ConnTest_ConnectionWeak),
                   page._t(GTexts.Txt_ConnTest_ConnnectionOk), page._t(GTexts.Txt_ConnTest_ConnectionGreat)][page.grade]
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            Repeater {
                model: [
                    { "caption": GTexts.Txt_ConnTest_Bandwidth, "figure": page.bandwidthText,
                      "color": page.bandwidth > 0 ? page.gradeColors[page.bandwidthGrade] : Colors.colorError,
                      "wanted": "> " + Math.ceil(1.3 * page.recommended), "name": "contest.bandwidth" },
                    { "caption": GTexts.Txt_ConnTest_Latency, "figure": page.latencyText,
                      "color": page.latencyKnown ? page.gradeColors[page.latencyGrade] : Colors.colorError,
                      "wanted": "< 20", "name": "contest.latency" }
                ]
                Rectangle {
                    width: 250
                    height: page.tipsOpen ? (page.small ? 40 : 50) : (page.small ? 120 : 150)
                    radius: 8
                    color: "#151923"
                    Common.Text {
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.margins: 12
                        text: page._t(modelData.caption)
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: Colors.colorTextSubtext
                    }
                    Column {
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.margins: 12
                        visible: !page.tipsOpen
                        Common.Text {
                            text: page._t(GTexts.Txt_ConnTest_Measured)
                            font.pixelSize: 10
                            color: Colors.colorTextSubtext
                        }
                        Common.Text {
                            objectName: modelData.name
                            text: modelData.figure
                            font.pixelSize: 44
                            font.weight: Font.Bold
                            color: modelData.color
                        }
                    }
                    Column {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 12
                        visible: !page.tipsOpen
                        Common.Text {
                            text: page._t(GTexts.Txt_ConnTest_Recommended)
                            font.pixelSize: 10
                            color: Colors.colorTextSubtext
                        }
                        Common.Text {
                            text: modelData.wanted
                            font.pixelSize: 18
                            font.weight: Font.Bold
                            color: Colors.colorTextSubtext
                        }
                    }
                    Common.Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.rightMargin: 12
                        visible: page.tipsOpen
                        text: modelData.figure
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        color: modelData.color
                    }
                }
            }
        }
        Item {
            id: tipsRow
            property bool navFocus: false
            anchors.horizontalCenter: parent.horizontalCenter
            width: 520
            height: 60
            Row {
                anchors.centerIn: parent
                spacing: 8
                Common.Text {
                    text: page._t(GTexts.Txt_ConnTest_ImprovementTipsLabel)
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: tipsRow.navFocus && cppUIModel.controllerUsed ? Colors.colorTextMainWhite
                                                                         : Colors.colorTextSubtext
                }
                Common.Text {
                    text: "\u25BE"
                    font.pixelSize: 12
                    color: Colors.colorTextSubtext
                    rotation: page.tipsOpen ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 200 } }
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: page.tipsOpen = !page.tipsOpen
            }
        }
        Rectangle {
            width: parent.width
            height: tipsText.implicitHeight + 30
            visible: page.tipsOpen
            color: "#66000000"
            Common.Text {
                id: tipsText
                anchors.centerIn: parent
                width: 520
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                lineHeight: 1.3
                text: page._t(GTexts.Txt_ConnTest_ImprovementTips)
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 15
            Buttons.Blue {
                id: backButton
                objectName: "contest.back"
                width: Math.max(140, preferredWidth)
                height: 40
                simple: true
                text: page._t(GTexts.Txt_ConnTest_BackHome).toUpperCase()
                onClicked: page.backHome()
            }
            Buttons.Blue {
                objectName: "contest.seeAll"
                width: Math.max(140, preferredWidth)
                height: 40
                simple: true
                text: page._t(GTexts.Txt_ConnTest_SeeAll).toUpperCase()
                onClicked: page.pingsRequested = true
            }
            Buttons.Blue {
                id: recheckButton
                objectName: "contest.recheck"
                width: Math.max(140, preferredWidth)
                height: 40
                text: page._t(GTexts.Txt_ConnTest_Recheck).toUpperCase()
                onClicked: page.recheck()
            }
        }
    }
}
