import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The pop-up of a machine found while the main window was in the background.
Rectangle {
    id: popup
    objectName: "popupMessage"

    height: 150
    width: 20 + 35 + 20 + title.implicitWidth + 75
    radius: 10
    color: Colors.colorInput
    opacity: systrayCtrl.messageVisible ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 400 } }

    onWidthChanged: sizeTimer.restart()
    Timer { id: sizeTimer; interval: 200; onTriggered: systrayCtrl.popupSizeChanged() }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            systrayCtrl.popupClicked()
            systrayCtrl.messageVisible = false
        }
    }
    Image { x: 20; y: 20; width: 115; height: 10; source: "qrc:/img/Logo.svg" }
    Image {
        x: 20; y: 70; width: 35; height: 35
        visible: systrayCtrl.vmFound
        source: "qrc:/img/Alert/Done.svg"
    }
    Common.Text {
        id: title
        objectName: "popupTitle"
        x: 20 + 35 + 20
        y: popup.height / 2.5
        visible: systrayCtrl.vmFound
        text: GTexts.texts.get(GTexts.Txt_Queue_VirtualMachineFound)
        font.pixelSize: popup.height / 7.5
        font.weight: Font.Bold
    }
    Common.Text {
        x: title.x
        anchors.top: title.bottom
        visible: systrayCtrl.vmFound
        text: GTexts.texts.get(GTexts.Txt_Queue_YouCanStartGame)
        font.pixelSize: popup.height / 8.5
        color: Colors.colorSubColor
    }
    Image {
        objectName: "popupClose"
        anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 10
        width: 30; height: 30
        source: "qrc:/img/window/close.svg"
        MouseArea { anchors.fill: parent; onClicked: systrayCtrl.messageVisible = false }
    }
}
