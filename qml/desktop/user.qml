import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors
import "../GCNavigation" as GCN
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

    // Depth first through the visual tree: repeaters' items have no object parent.
    function _find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = _find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function _items(names) {
        var list = []
        for (var i = 0; i < names.length; ++i) {
            var item = _find(userPage, names[i])
            if (item)
                list.push(item)
            else
                console.log("Can not add '" + names[i] + "'")
        }
        return list
    }
    // A controller's A on an item does what a click does.
    function _press(item) {
        if (item && item.clicked)
            item.clicked()
    }
    // The groups of the settings tab, in the order the pad walks them.
    readonly property var settingsGroups: [updatesGroup, aboutLinksGroup, guideGroup, advancedGroup, languageGroup,
        audioGroup]
    function rebuildNav(group) {
        if (nav_innerGroup)
            exitInnerNavGroup()
        var groups = [topGroup, menuGroup]
        menuGroup.items = _items(["user.menu.0", "user.menu.1", "user.menu.2"])
        topGroup.items = [backButton]
        if (activeTab === 1) {
            var names = ["user.devices.refreshBtn", "user.devices.closeAll"]
            for (var i = 0; i < devices.others.length; ++i)
                names.push("user.devices.card." + devices.others[i].sessionId)
            devicesGroup.items = _items(names)
            groups.push(devicesGroup)
        } else if (activeTab === 2) {
            updatesGroup.items = _items(["user.settings.checkUpdates"])
            aboutLinksGroup.items = _items(["user.settings.aboutLink.0", "user.settings.aboutLink.1"])
            guideGroup.items = _items(["user.settings.onboardingBtn"])
            advancedGroup.items = _items(["user.settings.advanced.0.box", "user.settings.advanced.3.box",
                                          "user.settings.advanced.4.box", "user.settings.advanced.6.box"])
            languageGroup.items = _items(["user.settings.langBtn"])
            audioGroup.items = _items(["user.settings.cbAudioInput", "user.settings.btnAudioInput",
                                       "user.settings.cbAudioOutput", "user.settings.btnAudioOutput"])
            groups = groups.concat(settingsGroups)
        }
        clearGroups()
        appendNavGroups(groups)
        activateNavGroup(group === undefined ? 1 : group)
    }
    // The language selector over the page, its grid the pad's group.
    function openLanguages() {
        langSelector.visible = true
        rebuildNav(nav_groups.indexOf(languageGroup))
        langSelector.nav.parentGroup = languageGroup
        langSelector.nav.currentItem = langSelector.currentIndex()
        enterInnerNavGroup(langSelector.nav)
    }

    onShowed: rebuildNav()
    // The cards are made anew with every list the service sends.
    Connections {
        target: devices
        function onOthersChanged() {
            if (userPage.visible && userPage.activeTab === 1)
                userPage.rebuildNav(userPage.nav_currentGroup)
        }
    }
    onActiveTabChanged: {
        slide.restart()
        rebuildNav(1)
    }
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
        Rectangle {
            id: backButton
            property bool navFocus: false
            width: 60
            height: 60
            color: navFocus && cppUIModel.controllerUsed ? Colors.colorNavigation : "transparent"
            Buttons.ImgButton {
                objectName: "user.backButton"
                anchors.fill: parent
                source: "qrc:/img/back.svg"
                onClicked: cppPage.backClicked()
            }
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
            onLanguageClicked: userPage.openLanguages()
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

    GCN.NavGroup {
        id: topGroup
        onItemActivated: cppPage.backClicked()
    }
    GCN.NavGroup {
        id: menuGroup
        layout: 1
        onItemActivated: {
            userPage.activeTab = index
            userPage.rebuildNav(1)
        }
    }
    GCN.NavGroup {
        id: devicesGroup
        layout: 1
        onItemFocus: devices.reveal(items[index])
        onItemActivated: {
            if (index === 0) {
                cppPage.refreshSessions()
            } else if (index === 1) {
                cppPage.closeAllSessionsClicked()
            } else {
                cppPage.closeSessionClicked(devices.others[index - 2].sessionId)
                currentItem = index - 1
            }
        }
    }
    // Focusing a panel's group brings its part of the settings into view.
    GCN.NavGroup {
        id: updatesGroup
        onItemActivated: userPage._press(items[index])
        onItemFocus: settings.reveal(items[index])
    }
    GCN.NavGroup {
        id: aboutLinksGroup
        onItemActivated: userPage._press(items[index])
        onItemFocus: settings.scrollToTop()
    }
    GCN.NavGroup {
        id: guideGroup
        onItemActivated: userPage._press(items[index])
        onItemFocus: settings.scrollToEnd()
    }
    GCN.NavGroup {
        id: advancedGroup
        layout: 1
        onItemActivated: userPage._press(items[index])
        onItemFocus: settings.scrollToTop()
    }
    GCN.NavGroup {
        id: languageGroup
        onItemActivated: userPage._press(items[index])
        onItemFocus: settings.reveal(items[index])
    }
    GCN.NavGroup {
        id: audioGroup
        layout: 2
        matrixSize: 2
        onItemActivated: userPage._press(items[index])
        onItemFocus: settings.scrollToEnd()
    }

    User.LangSelector {
        id: langSelector
        objectName: "user.langSelector"
        anchors.fill: parent
        visible: false
        page: userPage
        onVisibleChanged: {
            if (!visible)
                userPage.rebuildNav(userPage.nav_currentGroup)
        }
    }
}
