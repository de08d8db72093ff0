import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The clip badge of the streaming page: the clip's time while recording, "Processing..." while
// the clip is written, then its result for four seconds; a failure is followed by a message.
Item {
    id: badge
    objectName: "videoRecording"

    readonly property bool recording: videoRecordingModel.recordingInProgress
    readonly property bool saving: videoRecordingModel.recordingIsSaving
    property bool showingResult: false
    property bool failed: false
    readonly property bool nearTheEnd: recording && !saving && videoRecordingModel.min >= 2
                                       && videoRecordingModel.sec >= 50

    function twoDigits(n) { return n < 10 ? "0" + n : "" + n }

    width: box.width
    height: box.height

    onSavingChanged: {
        if (saving)
            return
        failed = videoRecordingModel.recordingHasErrors
        showingResult = true
        resultTimer.restart()
    }

    Timer {
        id: resultTimer
        interval: 4000
        onTriggered: {
            badge.showingResult = false
            if (badge.failed)
                failureTimer.restart()
        }
    }
    Timer {
        id: failureTimer
        interval: 4000
        onTriggered: {
            badge.failed = false
            videoRecordingModel.recordingHasErrors = false
        }
    }

    Rectangle {
        id: box
        objectName: "videoRecordingBox"
        width: row.implicitWidth + 24
        height: 32
        radius: 6
        color: badge.saving ? Colors.backgroundOrange
             : (badge.recording || badge.failed) ? Colors.colorError : Colors.colorSuccess
        opacity: (badge.recording || badge.saving || badge.showingResult) ? 0.7 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300 } }

        Item {
            id: blinker
            anchors.fill: parent
            SequentialAnimation on opacity {
                running: badge.nearTheEnd
                loops: Animation.Infinite
                onStopped: blinker.opacity = 1
                NumberAnimation { to: 0.5 / 0.7; duration: 300 }
                NumberAnimation { to: 1; duration: 300 }
            }
            Row {
                id: row
                anchors.centerIn: parent
                spacing: 8
                Common.Text {
                    objectName: "videoRecordingText"
                    font.pixelSize: 14
                    text: badge.saving ? GTexts.texts.get(GTexts.Txt_Recording_Processing)
                        : badge.recording ? GTexts.texts.get(GTexts.Txt_Recording_Recording) + " 00.0"
                                            + videoRecordingModel.min + "." + badge.twoDigits(videoRecordingModel.sec)
                                            + " / 00.03.00"
                        : badge.failed ? GTexts.texts.get(GTexts.Txt_Recording_Failed)
                        : GTexts.texts.get(GTexts.Txt_Recording_Saved)
                }
            }
        }
    }

    Message {
        objectName: "videoRecordingFailure"
        anchors.top: box.bottom
        anchors.topMargin: 8
        visible: failureTimer.running
        icon: "qrc:/img/messageWarning.svg"
        text: GTexts.texts.get(GTexts.Txt_Recording_ClipCouldNotBeSaved)
    }
}
