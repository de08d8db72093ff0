import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors
import "User" as User

// The signed-in user's page: account, devices and settings behind a left menu.
Page {
    id: userPage
    objectName: "page.user"
    title: "Account and settings"

    property int activeTab: 0
    readonly property var jUser: theUser.jsonUser.length > 0 ? JSON.parse(theUser.jsonUser) : ({})
    readonly property var jSubs: {
        var parsed = theUser.jsonSubscriptions.length > 0 ? JSON.parse(theUser.jsonSubscriptions) : []
        return Array.isArray(parsed) ? parsed : []
    }
    readonly property var tabs: [account, devices, settings]

    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }

    onActiveTabChanged: slide.restart()
    onHided: {
        if (activeTab === 0)
            cppPage.cancelEditClicked()
        activeTab = 0
        langSelector.visible = false
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.backgroundMain
    }

    Rectangle {
        id: topBar
        width: parent.width
        height: 60
        color: Colors.backgroundSub
        Buttons.ImgButton {
            id: backButton
            objectName: "user.backButton"
            width: 60
            height: 60
            source: "qrc:/img/back.svg"
            onClicked: cppPage.backClicked()
        }
        Image {
            anchors.left: backButton.right
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/img/Logo.svg"
            sourceSize: Qt.size(214, 14)
            MouseArea {
                anchors.fill: parent
                onClicked: cppPageMgr.qmlShowPage(1)
            }
        }
        Buttons.Blue {
            objectName: "user.subscribeAndPlay"
            anchors.right: logout.left
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            height: 30
            visible: userPage.jSubs.length === 0
            text: userPage._t(GTexts.Txt_Global_SubscribeAndPlay).toUpperCase()
            onClicked: cppPage.openAccountSite(0)
        }
        Common.Text {
            id: logout
            objectName: "user.logout"
            anchors.right: parent.right
            anchors.rightMargin: 30
            anchors.verticalCenter: parent.verticalCenter
            text: userPage._t(GTexts.Txt_User_LogOut).toUpperCase()
            color: Colors.colorTextSubtext
            font.pixelSize: 13
            MouseArea {
                anchors.fill: parent
                onClicked: cppPage.logoutClicked()
            }
        }
    }

    Column {
        id: menu
        anchors.top: topBar.bottom
        anchors.topMargin: 40
        x: 30
        width: 240
        spacing: 10
        Repeater {
            model: [["account.svg", GTexts.Txt_User_MyAccount], ["devices.svg", GTexts.Txt_User_ActiveDevices],
                ["settings.svg", GTexts.Txt_User_Settings]]
            delegate: Rectangle {
                objectName: "user.menu." + index
                property bool navFocus: false
                width: menu.width
                height: 44
                radius: 6
                color: userPage.activeTab === index ? Colors.colorSub15 : "transparent"
                border.width: navFocus && cppUIModel.controllerUsed ? 1 : 0
                border.color: Colors.colorWhite
                Image {
                    id: icon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    source: "qrc:/img/" + modelData[0]
                }
                Common.Text {
                    anchors.left: icon.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: userPage._t(modelData[1]).toUpperCase()
                    color: userPage.activeTab === index ? Colors.colorWhite : Colors.colorTextSubtext
                    font.pixelSize: 13
                    useMedium: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: userPage.activeTab = index
                }
            }
        }
        Common.Text {
            objectName: "user.deleteAccount"
            visible: userPage.activeTab === 0
            topPadding: 20
            text: userPage._t(GTexts.Txt_User_DeleteAccount)
            color: Colors.colorTextSubtext
            font.pixelSize: 12
            MouseArea {
                anchors.fill: parent
                onClicked: cppPage.openAccountSite(1)
            }
        }
    }

    Item {
        id: content
        anchors.top: topBar.bottom
        anchors.left: menu.right
        anchors.leftMargin: 40
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        User.Account {
            id: account
            width: content.width
            height: content.height
            visible: userPage.activeTab === 0
            page: userPage
            onVisibleChanged: {
                if (!visible)
                    cppPage.cancelEditClicked()
            }
        }
        User.Devices {
            id: devices
            width: content.width
            height: content.height
            visible: userPage.activeTab === 1
            page: userPage
        }
        User.Settings {
            id: settings
            width: content.width
            height: content.height
            visible: userPage.activeTab === 2
            page: userPage
            onLanguageClicked: langSelector.visible = true
        }
        NumberAnimation {
            id: slide
            target: userPage.tabs[userPage.activeTab]
            property: "x"
            from: content.width
            to: 0
            duration: 300
        }
    }

    User.LangSelector {
        id: langSelector
        objectName: "user.langSelector"
        anchors.fill: parent
        visible: false
        page: userPage
    }
}
