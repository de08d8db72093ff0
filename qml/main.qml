import QtQuick 2.15
import QtQuick.Window 2.15
import GTexts 1.0

// The main window. Until the pages exist it shows the splash; the names set after
// loading (systrayCtrl, modalsCtrl, streamingCtrl, queueCtrl) are looked up only when used.
Window {
    id: mainWindow
    objectName: "mainWindow"
    title: cppConf.appName
    width: 1280
    height: 720
    minimumWidth: 960
    minimumHeight: 540
    visible: true
    color: "#101318"
    flags: Qt.Window | Qt.FramelessWindowHint

    onClosing: {
        close.accepted = false
        gHelper.showExitDialog()
    }

    Rectangle {
        id: splash
        objectName: "splash"
        anchors.fill: parent
        color: "#101318"
        visible: !gHelper.splashShown

        Column {
            anchors.centerIn: parent
            spacing: 16

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: cppConf.appName
                color: "#f0f2f5"
                font.pixelSize: 48
                font.bold: true
            }
            Text {
                objectName: "splashVersion"
                anchors.horizontalCenter: parent.horizontalCenter
                text: GTexts.texts ? GTexts.get(GTexts.Txt_Global_Version) + " " + cppConf.appVersion : ""
                color: "#9aa3ad"
                font.pixelSize: 16
            }
        }

        Timer {
            interval: 1500
            running: true
            onTriggered: gHelper.splashShown = true
        }
    }

    Item {
        id: content
        objectName: "content"
        anchors.fill: parent
        visible: gHelper.splashShown

        Text {
            objectName: "okText"
            anchors.centerIn: parent
            text: GTexts.texts ? GTexts.get(GTexts.Txt_Global_Play) : ""
            color: "#f0f2f5"
            font.pixelSize: 24
        }
    }

    // After the start has handed the window to the controller.
    Component.onCompleted: Qt.callLater(cppPageMgr.pagesLoaded)
}
