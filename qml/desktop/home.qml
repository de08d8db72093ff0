import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors
import "Home" as Home
import "../GCNavigation" as GCN
import VtrlNavigation 1.0 as VN

// The catalogue: the carousel, the list tabs with their filters and sort order, and the
// paged grid of game cards. The page object is cppPage; the data are theUser's.
Page {
    id: home
    objectName: "home"
    // No background of its own: the window's lies under every page, and a second fill of the
    // whole window would cost each frame as much as the cards' pictures.

    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function _parse(text) {
        if (!text)
            return []
        try {
            var parsed = JSON.parse(text)
            return Array.isArray(parsed) ? parsed : []
        } catch (e) {
            return []
        }
    }

    readonly property var jPlatformsData: _parse(theUser.jsonPlatforms)
    readonly property var jPlatformsCB: jPlatformsData.filter(function (p) { return p.name !== "" })
    readonly property var jPlatforms: {
        var byId = {}
        for (var i = 0; i < jPlatformsData.length; ++i)
            byId[jPlatformsData[i].id] = jPlatformsData[i]
        return byId
    }
    readonly property var jGenresData: _parse(theUser.jsonGenres)
    readonly property var jCollectionsData: [{ "id": -1, "name": _t(GTexts.Txt_Main_MyGames).toUpperCase(),
                                               "description": "", "footerHint": "" }]
                                            .concat(_parse(theUser.jsonCollections))
    readonly property var currentCollection: jCollectionsData[Math.min(cppPage.gameListMode, jCollectionsData.length - 1)]
    readonly property var sortEntries: cppPage.gameListMode === 0
        ? [{ "id": 0, "name": _t(GTexts.Txt_Global_Recent) }, { "id": 2, "name": _t(GTexts.Txt_Global_AToZ) },
           { "id": 3, "name": _t(GTexts.Txt_Global_ZToA) }]
        : [{ "id": 0, "name": _t(GTexts.Txt_Global_Popular) }, { "id": 1, "name": _t(GTexts.Txt_Global_New) },
           { "id": 2, "name": _t(GTexts.Txt_Global_AToZ) }, { "id": 3, "name": _t(GTexts.Txt_Global_ZToA) }]
    function _nameOf(entries, id, fallback) {
        for (var i = 0; i < entries.length; ++i)
            if (entries[i].id === id)
                return entries[i].name
        return fallback
    }

    function showNotice(added, icon) {
        notice.source = icon
        notice.show(added)
    }

    // Set by the grid's header once it exists.
    property var carousel: null
    readonly property bool blocked: cppUIModel.initialSettingsDlgVisible === true || updModel.updateVisible === true
                                    || cppUIModel.tutorialVisible === true
    // Where the filter panel sits in the grid's flow, in the grid's coordinates; at 0 or above
    // it sticks under the top panel.
    readonly property real filtersFlowY: grid.headerItem ? grid.headerItem.y + grid.headerItem.filtersOffset - grid.contentY : 0
    readonly property real stuckShare: carousel && carousel.height > 0
                                       ? Math.max(0, Math.min(1, 1 - filtersFlowY / carousel.height)) : 0

    Common.TopPanel {
        id: topPanel
        z: 5
        width: parent.width
        showUpdateButton: true
        enabled: !home.blocked
        onUserInfoClicked: cppPage.userInfoClicked()
        onSpeedTestClicked: cppPage.speedTestClicked()
        onSearchChanged: cppPage.searchChanged(text)
        onSearchCanceled: cppPage.searchCanceled()
        onSearchClicked: cppPage.searchClicked(id)
        onUpdateClicked: cppPage.checkUpdates(false)
        onAddClicked: {
            cppPage.addGameClicked(id)
            home.showNotice(true, "")
        }
        onRemoveClicked: {
            cppPage.removeGameClicked(id)
            home.showNotice(false, "")
        }
        onPlayClicked: cppPage.playClicked(id, platform, launchLimit)
    }
    Rectangle {
        anchors.fill: grid
        z: 4
        color: "#66060912"
        visible: topPanel.searchPopupVisible
        MouseArea { anchors.fill: parent; onClicked: topPanel.focusOut() }
    }

    GridView {
        id: grid
        objectName: "home.grid"
        anchors.top: topPanel.bottom
        anchors.bottom: parent.bottom
        readonly property int columns: Math.max(1, Math.floor(Math.min(home.width, 1920) / cellWidth))
        width: columns * cellWidth
        anchors.horizontalCenter: parent.horizontalCenter
        cellWidth: 195 + 2 * 12
        cellHeight: 195 + 40
        clip: true
        cacheBuffer: 0
        enabled: !home.blocked && !(cppUIModel.changelogModel && cppUIModel.changelogModel.CL_Visible)
        highlightFollowsCurrentItem: false
        model: theUser.homeGamesModel
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: grid.contentHeight > grid.height ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AlwaysOff }

        header: Column {
            id: header
            readonly property real filtersOffset: headerCarousel.height
            width: grid.width
            Home.Carousel {
                id: headerCarousel
                objectName: "home.carousel"
                width: home.width
                x: -grid.x
                sideInset: grid.x
                height: home.height / 2.2
                opacity: 1 - home.stuckShare
                covered: home.covered
                model: theUser.carouselModel
                onClicked: cppPage.carouselClicked(appId)
                onLinkClicked: cppPage.openLink(url)
                Component.onCompleted: home.carousel = headerCarousel
            }
            // The filter panel's place in the flow; the panel itself lies over the grid.
            Item {
                width: grid.width
                height: filters.height
            }
            Text {
                x: 12
                height: text === "" ? 0 : 30
                text: cppPage.gameListMode === 0 ? "" : (home.currentCollection.description || "")
                textFormat: Text.PlainText
                color: Colors.colorSubColor
            }
        }
        footer: Text {
            width: grid.width
            height: text === "" ? 0 : 60
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: cppPage.gameListMode === 0 ? "" : (home.currentCollection.footerHint || "")
            textFormat: Text.PlainText
            color: Colors.colorSubColor
        }

        delegate: Item {
            readonly property alias card: gameCard
            width: grid.cellWidth
            height: grid.cellHeight
            Home.GameCard {
                id: gameCard
                anchors.horizontalCenter: parent.horizontalCenter
                navFocus: cardsNav.active && grid.currentIndex === index
                index: model.index
                pk: model.id
                name: model.name
                icon: model.underEula ? "" : model.icon
                platformIcon: model.platform >= 0 && home.jPlatforms[model.platform] !== undefined
                              ? home.jPlatforms[model.platform].icon : ""
                paid: model.monetization !== "free"
                installed: model.installed
                maintenance: model.maintenance
                unavailable: model.unavailable
                underEula: model.underEula
                isMyGame: cppPage.gameListMode === 0
                storePromo: model.storePromo
                publisher: model.publisher
                descriptionUrl: model.descriptionUrl
                showButtons: cppUIModel.controllerUsed !== true
                onClicked: cppPage.gameClicked(pk)
                onAddClicked: {
                    cppPage.addGameClicked(pk)
                    home.showNotice(true, underEula ? "qrc:/img/eula.svg" : icon)
                }
                onRemoveClicked: {
                    cppPage.removeGameClicked(pk)
                    home.showNotice(false, icon)
                }
                onPlayClicked: {
                    if (maintenance)
                        return
                    topPanel.focusOut()
                    cppPage.playClicked(pk, model.platform, model.launchLimit)
                }
                onLinkClicked: cppPage.openLink(link)
            }
        }
    }

    Item {
        id: filters
        objectName: "home.filters"
        readonly property bool stuck: home.filtersFlowY <= 0
        function tabItems() {
            var list = []
            for (var i = 0; i < tabRow.count; ++i)
                list.push(tabRow.itemAt(i))
            return list
        }
        function selectTab(index) {
            cppPage.gamesListTypeClicked(index, home.jCollectionsData[index].id)
            cardsNav.currentItem = 0
            grid.currentIndex = 0
        }
        z: 3
        x: grid.x
        y: grid.y + Math.max(0, home.filtersFlowY)
        width: grid.width
        height: 60
        enabled: !home.blocked
        Rectangle {
            objectName: "home.filters.background"
            x: -grid.x
            width: home.width
            height: parent.height
            color: Colors.backgroundMain
            opacity: home.stuckShare
        }
        Row {
            objectName: "home.btnGroup"
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            spacing: 20
            Repeater {
                id: tabRow
                model: home.jCollectionsData
                onItemAdded: tabsRebuild.restart()
                onItemRemoved: tabsRebuild.restart()
                delegate: Item {
                    readonly property int tabIndex: index
                    property bool navFocus: false
                    objectName: "home.tab" + index
                    width: tabText.implicitWidth
                    height: 36
                    Text {
                        id: tabText
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.name
                        textFormat: Text.PlainText
                        color: index === cppPage.gameListMode || (parent.navFocus && cppUIModel.controllerUsed === true)
                               ? "white" : Colors.colorSubColor
                        font.pixelSize: 15
                        font.bold: index === cppPage.gameListMode
                    }
                    Common.BottomHighlight {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        visible: index === cppPage.gameListMode || (parent.navFocus && cppUIModel.controllerUsed === true)
                        color: index === cppPage.gameListMode ? Colors.colorAccent : Colors.colorWhite50
                    }
                    MouseArea { anchors.fill: parent; onClicked: filters.selectTab(index) }
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            layoutDirection: Qt.RightToLeft
            Home.ComboBox {
                id: sortBox
                objectName: "home.cbSort"
                entries: home.sortEntries
                selectedId: cppPage.activeSorting
                caption: home._nameOf(home.sortEntries, cppPage.activeSorting, home.sortEntries[0].name)
                onItemSelected: cppPage.sortingClicked(id)
            }
            Home.ComboBox {
                id: genresBox
                objectName: "home.cbGenres"
                visible: cppPage.gameListMode === 1 || cppPage.gameListMode === 2
                onVisibleChanged: tabsRebuild.restart()
                entries: home.jGenresData
                selectedId: cppPage.activeGenre
                caption: home._nameOf(home.jGenresData, cppPage.activeGenre, home._t(GTexts.Txt_Home_AllGenres))
                onItemSelected: cppPage.genreFilterClicked(id)
            }
            Home.ComboBox {
                id: platformsBox
                objectName: "home.cbPlatforms"
                entries: home.jPlatformsCB
                selectedId: cppPage.activePlatform
                caption: home._nameOf(home.jPlatformsCB, cppPage.activePlatform, home._t(GTexts.Txt_Home_AllPlatforms))
                onItemSelected: cppPage.platformFilterClicked(id)
            }
            Common.Checkbox {
                id: controllerBox
                objectName: "home.rectController"
                anchors.verticalCenter: parent.verticalCenter
                text: home._t(GTexts.Txt_Global_CONTROLLER)
                checked: cppPage.showController
                onClicked: cppPage.controllerClicked()
            }
            Common.Checkbox {
                id: freeBox
                objectName: "home.rectFree"
                anchors.verticalCenter: parent.verticalCenter
                text: home._t(GTexts.Txt_Global_Free)
                checked: cppPage.showFree
                onClicked: cppPage.freeClicked()
            }
        }
    }

    Common.AddedRemoved {
        id: notice
        objectName: "home.notice"
        z: 6
        x: 20
        y: topPanel.height + 20
    }

    Common.ChatIcon {
        id: chatIcon
        objectName: "home.chatIcon"
        z: 5
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 30
        enabled: !home.blocked
        visible: typeof gHelper !== "undefined" && gHelper.helpAvailable
        onClicked: gHelper.chatClicked()
    }

    // The pad's groups: the top panel, the filter panel and the cards.
    GCN.NavGroup {
        id: topNav
        layout: VN.NavGroup.Horizontal
        items: [topPanel.speedTestItem, topPanel.userAreaItem]
        onItemActivated: index === 0 ? cppPage.speedTestClicked() : cppPage.userInfoClicked()
    }
    GCN.NavGroup {
        id: filterNav
        layout: VN.NavGroup.Horizontal
        onItemActivated: {
            var item = items[index]
            // A drop-down opens into its own group of entries by itself.
            if (item.tabIndex !== undefined)
                filters.selectTab(item.tabIndex)
            else if (item.getNav === undefined)
                item.clicked()
        }
    }
    GCN.NavGroup {
        id: cardsNav
        layout: VN.NavGroup.Matrix
        matrixSize: grid.columns
        repeatedMove: true
        // A card's delegate exists only while it is in view: the group moves over stand-ins
        // that bring their card into view as they take the focus.
        items: {
            var list = []
            for (var i = 0; i < grid.count; ++i)
                list.push(home._cardStandIn(i))
            return list
        }
        function card() {
            return grid.currentItem ? grid.currentItem.card : null
        }
        onItemActivated: {
            var c = card()
            if (c && !c.maintenance && !c.unavailable)
                c.playClicked()
        }
        onXBtnClicked: {
            var c = card()
            if (c)
                c.clicked()
        }
        onYBtnClicked: {
            var c = card()
            if (c)
                c.installed ? c.removeClicked() : c.addClicked()
        }
    }
    function _cardStandIn(index) {
        return {
            "visible": true,
            "enabled": true,
            get navFocus() {
                return cardsNav.active && grid.currentIndex === index
            },
            set navFocus(on) {
                if (on) {
                    grid.currentIndex = index
                    grid.positionViewAtIndex(index, GridView.Contain)
                }
            }
        }
    }
    // The groups again, with the group given active (the filter panel's on a show).
    function rebuildNavigation(groupIndex) {
        var items = filters.tabItems()
        items.push(freeBox, controllerBox, platformsBox)
        if (genresBox.visible)
            items.push(genresBox)
        items.push(sortBox)
        filterNav.items = items
        clearGroups()
        appendNavGroups([topNav, filterNav, cardsNav])
        activateNavGroup(groupIndex >= 0 && groupIndex < nav_groups.length ? groupIndex : 1)
    }
    onShowed: rebuildNavigation(1)
    onCtrlRBClicked: if (carousel) carousel.next()
    onCtrlLBClicked: if (carousel) carousel.previous()
    Timer {
        id: tabsRebuild
        interval: 300
        onTriggered: home.rebuildNavigation(home.nav_innerGroup ? 1 : home.nav_currentGroup)
    }
}
