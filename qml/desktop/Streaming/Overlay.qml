import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The in-stream overlay: the settings panel on the right edge and the session information
// beside it. A click outside the panel closes it.
Item {
    id: overlay
    objectName: "streaming.overlay"

    property alias settings: settingsPanel
    property alias sessionInfo: infoPanel
    property bool onInfo: false

    visible: opacity > 0
    opacity: cppUIModel.overlayVisible ? 1 : 0

    Behavior on opacity { NumberAnimation { duration: 300 } }

    function navReload() {
        onInfo = false
        infoPanel.navItems[0].navFocus = false
        settingsPanel.navReset()
    }
    function navMove(direction) {
        if (onInfo) {
            if (direction === 4) {
                onInfo = false
                infoPanel.navItems[0].navFocus = false
                settingsPanel._focus(settingsPanel.navIndex)
            }
            return
        }
        settingsPanel.navMove(direction)
    }
    function navActivate() {
        if (onInfo)
            infoPanel.navItems[0].clicked()
        else
            settingsPanel.navActivate()
    }

    Connections {
        target: cppUIModel
        function onOverlayVisibleChanged(shown) {
            if (shown === overlay._shown)
                return
            overlay._shown = shown
            if (shown) {
                gHelper.pushPageMode()
                gHelper.setNavigationControllerMode()
                overlay.navReload()
            } else {
                gHelper.popWorkMode()
                gHelper.setServerControllerMode()
                settingsPanel.advancedInfo = false
            }
        }
    }
    property bool _shown: false

    MouseArea {
        objectName: "overlay.freeArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: streamingCtrl.closeOverlay()
    }
    Settings {
        id: settingsPanel
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onLeftFromPanel: {
            if (!infoPanel.visible)
                return
            settingsPanel.navClear()
            overlay.onInfo = true
            infoPanel.navItems[0].navFocus = true
        }
    }
    SessionInfo {
        id: infoPanel
        anchors.right: settingsPanel.left
        // 380 from the top, higher in a window too low for it.
        y: Math.max(20, Math.min(380, parent.height - height - 20))
        visible: settingsPanel.advancedInfo
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        spacing: 8
        visible: cppUIModel.controllerUsed
        Image {
            width: 24
            height: 24
            source: "qrc:/img/controller/dPadDown.svg"
            sourceSize: Qt.size(24, 24)
        }
        Common.Text {
            anchors.verticalCenter: parent.verticalCenter
            text: GTexts.texts.get(GTexts.Txt_Overlay_UseDPad)
            font.pixelSize: 14
        }
    }
}
