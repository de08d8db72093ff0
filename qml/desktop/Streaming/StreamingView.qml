import QtQuick 2.15
import QtQuick.Window 2.15
import GTexts 1.0
import VtrlQml 1.0
import ".." as Desktop
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// What the streaming page shows, back to front: the loading screen with its backgrounds, the
// video item with the remote cursor sprite, the strips and badges, the overlay and the
// microphone notice.
Item {
    id: view

    property var page: null
    property alias overlay: overlayItem


    // Only while loading: the stream's picture is painted under the scene.
    Rectangle {
        anchors.fill: parent
        color: "#000000"
        visible: !view.page.started
    }

    // Backgrounds of the loading screen, cross-faded in turn.
    Repeater {
        model: 3
        Image {
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            source: "qrc:/img/pic" + (index + 1) + ".jpg"
            visible: !view.page.started
            opacity: view.page.pictureIndex === index ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
        }
    }
    Timer {
        interval: 15000
        repeat: true
        running: view.page.visible && !view.page.started
        onTriggered: view.page.pictureIndex = (view.page.pictureIndex + 1) % 3
    }

    Desktop.LoadingPanel_Mac {
        anchors.fill: parent
        visible: !view.page.started
    }

    GLUnderItem {
        id: video
        objectName: "streaming.video"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: strip.visible ? strip.top : parent.bottom
        implicitWidth: 250
        implicitHeight: 250 * 9 / 16
        Component.onCompleted: {
            view.page.cppPage.setStreamItem(video)
            view.page.cppPage.setMainWindow(view.Window.window)
        }

        Image {
            objectName: "streaming.pinCursor"
            x: streamModel.pinCursorX - streamModel.pinCursorHotX
            y: streamModel.pinCursorY - streamModel.pinCursorHotY
            width: streamModel.pinCursorW
            height: streamModel.pinCursorH
            cache: false
            visible: streamModel.pinCursorOn
            source: streamModel.pinCursorOn ? "image://pincursor/" + streamModel.pinCursorSeq : ""
        }
    }

    Rectangle {
        id: strip
        objectName: "streaming.shortcutStrip"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 30
        color: "#000000"
        visible: !view.page.fullScreen && view.page.started
        Common.Text {
            anchors.centerIn: parent
            text: GTexts.texts.get(GTexts.Txt_Streaming_ReleaseCursor) + " "
                  + GTexts.texts.get(GTexts.Txt_Streaming_LongEscPress)
            font.pixelSize: 12
        }
    }

    Image {
        objectName: "streaming.connectionBadge"
        width: 35
        height: 30
        y: 75
        anchors.right: parent.right
        anchors.rightMargin: 30
        sourceSize: Qt.size(35, 30)
        visible: gHelper.getAdvancedSetting(settingsModel.advancedSettings, 0) && cppUIModel.poorCon > 0
        source: cppUIModel.poorCon === 1 ? "qrc:/img/conn_almost.svg"
              : cppUIModel.poorCon === 2 ? "qrc:/img/conn_medium.svg" : "qrc:/img/conn_bad.svg"
    }

    Column {
        id: topLeft
        x: 20
        y: 20
        spacing: 10

        Column {
            id: releaseIndicator
            objectName: "streaming.releaseIndicator"
            spacing: 6
            visible: opacity > 0
            opacity: cppUIModel.overlayTimer > 500 ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
            Rectangle {
                width: 100
                height: 5
                color: Colors.colorWhite30
                Rectangle {
                    objectName: "streaming.releaseFill"
                    height: parent.height
                    width: parent.width * Math.min(1, cppUIModel.overlayTimer / 3000)
                    color: "#FFFFFF"
                }
            }
            Common.Text {
                text: GTexts.texts.get(GTexts.Txt_Streaming_CursorRelease)
                font.pixelSize: 12
            }
        }
        Row {
            spacing: 10
            StreamParams {
                id: params
                visible: view.page.started && (streamModel.streamParams_Visible || streamModel.showStats)
            }
            Desktop.VideoRecording {
            }
        }
    }

    Stats {
        x: 15
        anchors.top: topLeft.bottom
        anchors.topMargin: 10
        visible: streamModel.showStats
    }

    Overlay {
        id: overlayItem
        anchors.fill: parent
    }

    MicNotification {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 5
    }
}
