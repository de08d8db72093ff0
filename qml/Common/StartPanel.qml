import QtQuick 2.15
import "." as Common
import GTexts 1.0
import "Colors.js" as Colors

// The sign-in page's welcome panel: the background picture, the product's promise in the
// centre and the help and document links at the foot.
Item {
    id: panel

    property bool newBG: true
    property bool centerVisible: true
    property bool issuesVisible: true

    // 0 the privacy policy, 1 the terms of use.
    signal linkClicked(int index)

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }

    clip: true

    Rectangle {
        anchors.fill: parent
        color: Colors.backgroundMain
    }
    Image {
        objectName: "startPanel.background"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(1920, 1080)
        source: panel.newBG ? "qrc:/img/startBgNew.svg" : "qrc:/img/startBg.svg"
    }

    Column {
        objectName: "startPanel.center"
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 520)
        spacing: 12
        visible: panel.centerVisible
        Common.SVGImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 52
            source: "qrc:/img/Logo.svg"
        }
        Common.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: panel._text(GTexts.Txt_Login_CloudGaming)
            font.pixelSize: 24
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Common.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: panel._text(GTexts.Txt_Login_RunHighEnd)
            color: Colors.colorTextSubtext
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }

    Common.StartFAQ {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        issuesVisible: panel.issuesVisible
        onLinkClicked: panel.linkClicked(index)
    }
}
