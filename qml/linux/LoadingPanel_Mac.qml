import QtQuick 2.15
import QtQuick.Window 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The streaming page's loading screen: how to release the mouse, and the start progress
// (state in bits 16 to 23, step in 8 to 15, step count in 0 to 7; 255 as state is idle).
Rectangle {
    id: panel
    objectName: "streaming.loadingPanel"

    readonly property int progress: streamModel.streamStartProgress
    readonly property int state: (progress >> 16) & 0xFF
    readonly property int current: (progress >> 8) & 0xFF
    readonly property int count: progress & 0xFF
    readonly property bool idle: state === 255
    readonly property real fill: idle ? 0 : state / 3 + (count > 0 ? current / count : 0) / 3
    readonly property string stateText: idle ? ""
        : state === 0 ? GTexts.texts.get(GTexts.Txt_Loading_SearchingForTheNearest)
        : state === 1 ? GTexts.texts.get(GTexts.Txt_Loading_ConnectingToServer)
        : state === 2 ? GTexts.texts.get(GTexts.Txt_Loading_PreparingYourSaved) : ""
    readonly property string releaseKey: {
        var s = settingsModel.shortcutRelease
        return settingsModel.useLongEsc ? GTexts.texts.get(GTexts.Txt_Streaming_LongEscPress).toUpperCase()
                                        : (s ? s.modifier + " " + s.key : "")
    }

    color: "#BF000000"

    Common.Text {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        y: 210
        text: GTexts.texts.get(GTexts.Txt_Loading_ToReleaseCursor)
        font.pixelSize: 27
        font.weight: Font.Black
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: title.bottom
        anchors.topMargin: 40
        spacing: 60
        Column {
            spacing: 20
            Common.Text {
                objectName: "loading.releaseKey"
                anchors.horizontalCenter: parent.horizontalCenter
                text: panel.releaseKey + GTexts.texts.get(GTexts.Txt_Loading_OnKeyboard)
                font.pixelSize: 14
                font.bold: true
            }
            Image {
                width: 260
                height: 185
                source: settingsModel.useLongEsc ? "qrc:/img/preloader_keyboard.svg" : "qrc:/img/key2.svg"
                sourceSize: Qt.size(260, 185)
            }
        }
        Rectangle {
            width: 1
            height: 220
            color: "#FFFFFF"
        }
        Column {
            spacing: 20
            Common.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: GTexts.texts.get(GTexts.Txt_Loading_SystemButtons) + " "
                      + GTexts.texts.get(GTexts.Txt_Loading_OnController)
                font.pixelSize: 14
                font.bold: true
            }
            Image {
                width: 260
                height: 185
                source: "qrc:/img/preloader_controller.svg"
                sourceSize: Qt.size(260, 185)
            }
        }
    }

    Common.Text {
        objectName: "loading.stateText"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: track.top
        anchors.bottomMargin: 10
        text: panel.stateText
        font.pixelSize: 12
    }
    Rectangle {
        id: track
        objectName: "loading.track"
        width: 500
        height: 5
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: (panel.Window.window && panel.Window.window.height <= 700) ? 90 : 160
        color: Colors.colorWhite30
        Rectangle {
            objectName: "loading.fill"
            height: parent.height
            width: parent.width * Math.max(0, Math.min(1, panel.fill))
            color: "#FFFFFF"
            Behavior on width { NumberAnimation { duration: 300 } }
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: GTexts.texts.get(GTexts.Txt_Loading_SessionWillBeTerminating1)
            color: Colors.colorTextSubtext
            font.pixelSize: 14
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: GTexts.texts.get(GTexts.Txt_Loading_SessionWillBeTerminating2)
            font.pixelSize: 14
            font.bold: true
        }
    }
}
