import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors

// Over the page while a request the user waits for runs; it swallows the clicks.
Rectangle {
    id: pageSpinner
    objectName: "pageSpinner"
    color: "#99060912"
    visible: theUser.pageSpinnerVisible !== 0

    MouseArea {
        anchors.fill: parent
        onClicked: {}
        onDoubleClicked: {}
    }
    Common.Spinner {
        id: spinner
        anchors.centerIn: parent
        width: 60
        height: 60
        imgWidth: 40
        imgHeight: 40
        duration: 1500
    }
    Common.Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: spinner.bottom
        anchors.topMargin: 30
        text: GTexts.texts ? GTexts.get(GTexts.Txt_Spinner_PleaseWait) : ""
        color: Colors.colorTextMainWhite
        font.pixelSize: 18
    }
}
