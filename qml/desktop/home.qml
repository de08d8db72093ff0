import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors
import "Home" as Home

// The catalogue: the carousel, the list tabs with their filters and sort order, and the
// paged grid of game cards. The page object is cppPage; the data are theUser's.
Page {
    id: home
    objectName: "home"
    // The page's own background, under everything it shows.
    Rectangle {
        anchors.fill: parent
        z: -1
        color: "#060912"
    }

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

    property string noticeIcon: ""
    property bool noticeAdded: true

    function showNotice(added, icon) {
        noticeAdded = added
        noticeIcon = icon
        notice.visible = true
        noticeTimer.restart()
    }

    Common.TopPanel {
        id: topPanel
        z: 5
        width: parent.width
        showUpdateButton: true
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
        model: theUser.homeGamesModel
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: grid.contentHeight > grid.height ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AlwaysOff }

        header: Column {
            width: grid.width
            Home.Carousel {
                id: carousel
                objectName: "home.carousel"
                width: home.width
                x: -grid.x
                height: home.height / 2.2
                model: theUser.carouselModel
                onClicked: cppPage.carouselClicked(appId)
                onLinkClicked: cppPage.openLink(url)
            }
            Item {
                id: filters
                objectName: "home.filters"
                width: grid.width
                height: 60
                z: 2
                Row {
                    id: tabs
                    objectName: "home.btnGroup"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    spacing: 20
                    Repeater {
                        model: home.jCollectionsData
                        delegate: Text {
                            objectName: "home.tab" + index
                            text: modelData.name
                            textFormat: Text.PlainText
                            color: index === cppPage.gameListMode ? "white" : Colors.colorSubColor
                            font.pixelSize: 15
                            font.bold: index === cppPage.gameListMode
                            MouseArea { anchors.fill: parent; onClicked: cppPage.gamesListTypeClicked(index, modelData.id) }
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
                        objectName: "home.cbSort"
                        entries: home.sortEntries
                        selectedId: cppPage.activeSorting
                        caption: home._nameOf(home.sortEntries, cppPage.activeSorting, home.sortEntries[0].name)
                        onItemSelected: cppPage.sortingClicked(id)
                    }
                    Home.ComboBox {
                        objectName: "home.cbGenres"
                        visible: cppPage.gameListMode === 1 || cppPage.gameListMode === 2
                        entries: home.jGenresData
                        selectedId: cppPage.activeGenre
                        caption: home._nameOf(home.jGenresData, cppPage.activeGenre, home._t(GTexts.Txt_Home_AllGenres))
                        onItemSelected: cppPage.genreFilterClicked(id)
                    }
                    Home.ComboBox {
                        objectName: "home.cbPlatforms"
                        entries: home.jPlatformsCB
                        selectedId: cppPage.activePlatform
                        caption: home._nameOf(home.jPlatformsCB, cppPage.activePlatform, home._t(GTexts.Txt_Home_AllPlatforms))
                        onItemSelected: cppPage.platformFilterClicked(id)
                    }
                    Common.Checkbox {
                        objectName: "home.rectController"
                        anchors.verticalCenter: parent.verticalCenter
                        text: home._t(GTexts.Txt_Global_CONTROLLER)
                        checked: cppPage.showController
                        onClicked: cppPage.controllerClicked()
                    }
                    Common.Checkbox {
                        objectName: "home.rectFree"
                        anchors.verticalCenter: parent.verticalCenter
                        text: home._t(GTexts.Txt_Global_Free)
                        checked: cppPage.showFree
                        onClicked: cppPage.freeClicked()
                    }
                }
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
            width: grid.cellWidth
            height: grid.cellHeight
            Home.GameCard {
                anchors.horizontalCenter: parent.horizontalCenter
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

    Rectangle {
        id: notice
        objectName: "home.notice"
        visible: false
        z: 6
        x: 20
        y: topPanel.height + 20
        width: 340
        height: 100
        radius: 10
        color: Colors.colorTooltip
        Row {
            anchors.centerIn: parent
            spacing: 16
            Image { source: home.noticeIcon; width: 60; height: 60; visible: home.noticeIcon !== "" }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                font.bold: true
                text: home.noticeAdded ? home._t(GTexts.Txt_Game_HasBeenAdded) : home._t(GTexts.Txt_Game_HasBeenRemoved)
            }
        }
        Timer { id: noticeTimer; interval: 2000; onTriggered: notice.visible = false }
    }
}
