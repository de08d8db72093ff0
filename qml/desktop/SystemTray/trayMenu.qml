import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The tray menu: the three recent games, four ways into the application and the exit.
Rectangle {
    id: menu
    objectName: "trayMenu"

    readonly property bool active: !streamModel.streamPageOn && theUser.pageSpinnerVisible === 0
    readonly property var platformIcons: {
        var icons = {}
        try {
            var list = JSON.parse(theUser.jsonPlatforms)
            for (var i = 0; i < list.length; ++i)
                icons[list[i].id] = list[i].icon
        } catch (e) {
        }
        return icons
    }
    readonly property var actionTexts: [GTexts.texts.get(GTexts.Txt_Main_MyGames),
                                        GTexts.texts.get(GTexts.Txt_SysTray_Library),
                                        GTexts.texts.get(GTexts.Txt_SysTray_Install),
                                        GTexts.texts.get(GTexts.Txt_SysTray_Profile)]

    width: 270
    height: column.height
    color: Colors.colorInput
    radius: 6
    visible: systrayCtrl.sysTrayVisible

    onVisibleChanged: if (visible) hideTimer.restart()
    onHeightChanged: heightTimer.restart()

    // The menu closes itself when the pointer is not over it for a while.
    Timer { id: hideTimer; interval: 2000; onTriggered: systrayCtrl.hideTrayMessage() }
    Timer { id: heightTimer; interval: 200; onTriggered: systrayCtrl.heightChanged() }

    Column {
        id: column
        width: parent.width

        Repeater {
            model: systrayCtrl.games
            delegate: Item {
                objectName: "gameRow"
                width: column.width
                height: systrayCtrl.loginState ? 60 : 0
                visible: height > 0
                opacity: menu.active ? 1 : 0.3

                Image {
                    x: 10; y: 10; width: 40; height: 40
                    source: modelData.underEula ? "qrc:/img/eula.svg" : modelData.icon
                    fillMode: Image.PreserveAspectCrop
                }
                Image {
                    readonly property string platformIcon: menu.platformIcons[modelData.platform] || ""
                    x: 38; y: 0; width: 24; height: 24
                    visible: modelData.platform !== -1 && platformIcon !== ""
                    source: platformIcon
                }
                Common.Text {
                    x: 60; width: parent.width - 70
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Colors.colorSub20 }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: menu.active
                    onEntered: hideTimer.stop()
                    onExited: hideTimer.restart()
                    onClicked: systrayCtrl.gameClicked(modelData.appId, modelData.platform)
                }
            }
        }

        Repeater {
            model: 4
            delegate: Item {
                objectName: "actionRow"
                width: column.width
                height: systrayCtrl.loginState ? 45 : 0
                visible: height > 0
                opacity: menu.active ? 1 : 0.3

                Common.Text {
                    x: 15
                    anchors.verticalCenter: parent.verticalCenter
                    text: menu.actionTexts[index]
                    font.pixelSize: 16
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: menu.active
                    onEntered: hideTimer.stop()
                    onExited: hideTimer.restart()
                    onClicked: systrayCtrl.menuItemClicked(index)
                }
            }
        }

        Rectangle { width: column.width; height: 1; color: Colors.colorSub30 }

        Item {
            objectName: "exitRow"
            width: column.width
            height: 45

            Common.Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: GTexts.texts.get(GTexts.Txt_SysTray_Exit)
                font.pixelSize: 16
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: hideTimer.stop()
                onExited: hideTimer.restart()
                onClicked: systrayCtrl.aboutToQuit()
            }
        }
    }
}
