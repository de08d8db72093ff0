import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors

// Shown while the pages are made: its line follows the smaller of a timed progress and
// the page manager's, and it says finished once when both are full.
Item {
    id: splash
    objectName: "splash"

    property real timedProgress: 0
    readonly property real progress: Math.min(timedProgress, cppPageMgr.loadProgress)
    property bool done: false

    signal finished

    onProgressChanged: {
        if (!done && progress >= 1.0) {
            done = true
            finished()
        }
    }

    Timer {
        interval: 200
        repeat: true
        running: splash.timedProgress < 1.0
        onTriggered: splash.timedProgress = Math.min(1.0, splash.timedProgress + 0.1)
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#141A2E" }
            GradientStop { position: 1; color: Colors.backgroundMain }
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 18
        Common.SVGImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 214
            height: 14
            source: "qrc:/img/Logo.svg"
        }
        Common.Text {
            objectName: "splashVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            // The release's numbers and its channel; the build's own mark stays out of the line.
            text: String(cppConf.appVersion).replace(/\s*\(.*\)\s*$/, "") + " "
                  + GTexts.texts.get(cppUIModel.isLatestApp === true ? GTexts.Txt_Global_Latest : GTexts.Txt_Global_Stable)
            color: Colors.colorTextSubtext
            font.pixelSize: 12
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250
            height: 3
            radius: 1.5
            color: Colors.colorSub20
            Rectangle {
                objectName: "splashProgress"
                height: parent.height
                radius: parent.radius
                width: parent.width * splash.progress
                color: Colors.colorAccent
                Behavior on width { NumberAnimation { duration: 150 } }
            }
        }
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: GTexts.texts ? GTexts.get(GTexts.Txt_Splash_Loading) : ""
            color: Colors.colorTextSubtext
            font.pixelSize: 12
        }
    }
    Common.Text {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        text: "\u00A9 " + new Date().getFullYear() + " " + cppConf.companyName
        color: Colors.colorTextSubtext
        font.pixelSize: 10
    }
}
