import QtQuick 2.15
import QtGraphicalEffects 1.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors

// The free-time notice: the user received free time; one button acknowledges it.
Item {
    id: notice
    objectName: "remainingHours"

    signal acknowledged

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    // The button or the controller's A: recorded first, then the dialog closes.
    function accept() {
        modalsCtrl.remainingClicked()
        modalsCtrl.dialogClosed()
        acknowledged()
    }

    width: 400
    height: content.implicitHeight + 64

    // Corner to corner, inside the rounded panel.
    LinearGradient {
        anchors.fill: parent
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        source: Rectangle {
            width: notice.width
            height: notice.height
            radius: 12
        }
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#6F00E8" }
            GradientStop { position: 0.3; color: "#2B0A73" }
            GradientStop { position: 0.62; color: "#151923" }
        }
    }

    Column {
        id: content
        anchors.top: parent.top
        anchors.topMargin: 32
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 64
        spacing: 16

        Common.SVGImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            source: "qrc:/img/gift.svg"
        }
        Common.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: notice._text(GTexts.Txt_Home_ReceivedTimeGift)
            color: Colors.colorTextMainWhite
            font.pixelSize: 24
            font.bold: true
            wrapMode: Text.WordWrap
        }
        Common.Text {
            objectName: "remainingHours.time"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: theUser.remainingTime
            color: Colors.colorSuccess
            font.pixelSize: 20
            font.bold: true
        }
        Common.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: notice._text(GTexts.Txt_Home_SpendItWisely)
            color: Colors.colorTextSubtext
            font.pixelSize: 14
            wrapMode: Text.WordWrap
        }
        Buttons.Blue {
            objectName: "remainingHours.ok"
            padHint: "A"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            text: notice._text(GTexts.Txt_Global_Alright).toUpperCase()
            navFocus: true
            onClicked: notice.accept()
        }
    }
}
