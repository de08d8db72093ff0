import QtQuick 2.15
import GTexts 1.0

// The notice after a game went into or out of the library: it fades in, stays five
// seconds and fades out.
Rectangle {
    id: notice

    property string source: ""
    property bool added: true
    property int holdMs: 5000

    function show(wasAdded) {
        added = wasAdded
        opacity = 1
        hold.restart()
    }

    width: 340
    height: 100
    radius: 10
    color: "#2A2E3B"
    opacity: 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 300 } }

    Timer {
        id: hold
        interval: notice.holdMs
        onTriggered: notice.opacity = 0
    }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Image {
            width: 60
            height: 60
            source: notice.source
            visible: notice.source !== ""
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 120
            sourceSize.height: 120
        }
        Text {
            objectName: "addedRemoved.text"
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: 14
            font.bold: true
            text: !GTexts.texts ? "" : notice.added ? GTexts.texts.get(GTexts.Txt_Game_HasBeenAdded)
                                                   : GTexts.texts.get(GTexts.Txt_Game_HasBeenRemoved)
        }
    }
}
