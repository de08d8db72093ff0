import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors
import "Home" as Home
import "Game" as Game
import "../GCNavigation" as GCN
import VtrlNavigation 1.0 as VN

// One game of the catalogue: banner, details, media, description and related games. It
// shows theUser.jsonCurrentGame; the page object is cppPage.
Page {
    id: page
    objectName: "game"
    // The page's own background, under everything it shows.
    Rectangle {
        anchors.fill: parent
        z: -1
        color: "#060912"
    }

    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function _parse(text, fallback) {
        if (!text)
            return fallback
        try {
            return JSON.parse(text)
        } catch (e) {
            return fallback
        }
    }

    readonly property var game: _parse(theUser.jsonCurrentGame, {})
    readonly property var platformsById: {
        var byId = {}
        var list = _parse(theUser.jsonPlatforms, [])
        for (var i = 0; i < list.length; ++i)
            byId[list[i].id] = list[i]
        return byId
    }
    readonly property var genresById: {
        var byId = {}
        var list = _parse(theUser.jsonGenres, [])
        for (var i = 0; i < list.length; ++i)
            byId[list[i].id] = list[i]
        return byId
    }
    readonly property bool underEula: game.underEula === true
    readonly property bool maintenance: game.maintenance === true
    readonly property bool installed: game.installed === true
    readonly property var platform: game.platform && game.platform.length > 0 ? platformsById[game.platform[0]] : undefined
    readonly property var media: {
        var items = []
        if (underEula)
            return items
        var trailers = game.trailers || []
        for (var i = 0; i < trailers.length; ++i)
            items.push({ "trailer": true, "url": trailers[i].url, "thumb": cppPage.trailerThumbnail(trailers[i].url) })
        var images = game.images || []
        for (var j = 0; j < images.length; ++j)
            items.push({ "trailer": false, "url": images[j], "thumb": images[j], "image": j })
        return items
    }
    readonly property int ageLimit: game.ageLimit !== undefined ? game.ageLimit : 200
    readonly property bool ageShown: [3, 7, 12, 16, 18].indexOf(ageLimit) >= 0
    function showNotice(added, icon) {
        notice.source = icon
        notice.show(added)
    }

    Common.TopPanel {
        id: topPanel
        z: 5
        width: parent.width
        showBackButton: true
        onBackButtonClicked: cppPage.backClicked()
        onSpeedTestClicked: cppPage.speedTestClicked()
        onUserInfoClicked: cppPage.userInfoClicked()
        onSearchChanged: cppPage.searchChanged(text)
        onSearchCanceled: cppPage.searchCanceled()
        onSearchClicked: cppPage.searchClicked(id)
        onAddClicked: {
            cppPage.addGameClicked(id)
            page.showNotice(true, "")
        }
        onRemoveClicked: {
            cppPage.removeGameClicked(id)
            page.showNotice(false, "")
        }
        onPlayClicked: cppPage.playClicked(id, platform, launchLimit)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: cppPage.backClicked()
    }

    Flickable {
        id: flick
        objectName: "game.flick"
        anchors.top: topPanel.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.y + content.height + 30
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Controls.ScrollBar.vertical: Controls.ScrollBar {}

        Image {
            id: banner
            objectName: "game.banner"
            width: parent.width
            height: status === Image.Ready && implicitWidth > 0 ? width * implicitHeight / implicitWidth : width / 2.5
            source: page.underEula ? "qrc:/img/eula.svg" : (page.game.bannerImage || "")
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#CC060912" }
                    GradientStop { position: 0.6; color: "transparent" }
                }
            }
            Rectangle {
                y: parent.height * 0.2
                width: parent.width
                height: parent.height * 0.8
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 0.42; color: "#26060912" }
                    GradientStop { position: 1.0; color: "#FF060912" }
                }
            }
            Common.Spinner {
                anchors.centerIn: parent
                imgWidth: 70
                imgHeight: 70
                duration: 1200
                visible: banner.status === Image.Loading || (banner.source == "" && !page.underEula)
            }
            Text {
                anchors.centerIn: parent
                visible: banner.status === Image.Error
                text: page._t(GTexts.Txt_Game_FailedToFetchImage)
                color: Colors.colorSubColor
            }
        }

        Column {
            id: content
            x: 60
            width: flick.width - 120
            y: page.height <= 900 ? 100 : page.height <= 1200 ? 250 : 300
            spacing: 30

            // The two panels side by side where they fit, the features under the name where not.
            Flow {
                width: parent.width
                spacing: 20
                Rectangle {
                    objectName: "game.namePanel"
                    width: Math.min(page.width <= 1080 ? 670 : page.width <= 1400 ? 850 : 970, parent.width)
                    height: page.game.launchLimit === true ? 315 : 290
                    radius: 10
                    color: "#B3000000"
                    Column {
                        x: 30
                        y: 30
                        width: parent.width - 60
                        spacing: 14
                        Text {
                            objectName: "game.name"
                            width: parent.width
                            text: page.game.name || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.pixelSize: 40
                            font.weight: Font.ExtraLight
                        }
                        Row {
                            spacing: 10
                            Common.PromoBadge {
                                objectName: "game.promo"
                                anchors.verticalCenter: parent.verticalCenter
                                storePromo: page.game.storePromo || ""
                            }
                            Repeater {
                                model: page.game.genre || []
                                delegate: Rectangle {
                                    visible: page.genresById[modelData] !== undefined
                                    width: genreName.implicitWidth + 20
                                    height: 24
                                    radius: 12
                                    color: Colors.colorWhite15
                                    Text { id: genreName; anchors.centerIn: parent; color: "white"; font.pixelSize: 12; textFormat: Text.PlainText
                                           text: page.genresById[modelData] ? page.genresById[modelData].name : "" }
                                }
                            }
                            Text {
                                color: "white"
                                font.pixelSize: 12
                                text: page.game.monetizeType === "free" ? page._t(GTexts.Txt_Global_Free).toUpperCase()
                                                                         : page._t(GTexts.Txt_Global_LicenseRequired).toUpperCase()
                            }
                            Text {
                                objectName: "game.saveType"
                                visible: page.game.saveType !== undefined
                                font.pixelSize: 12
                                color: page.game.saveType === "cloud" ? Colors.colorWhite70
                                     : page.game.saveType === "local" ? Colors.colorAlert : Colors.colorError
                                text: page.game.saveType === "cloud" ? page._t(GTexts.Txt_Game_CloudSaves)
                                    : page.game.saveType === "local" ? page._t(GTexts.Txt_Game_LocalSaves)
                                    : page._t(GTexts.Txt_Game_NoProgressSaves)
                            }
                        }
                        Row {
                            visible: page.platform !== undefined
                            spacing: 8
                            Common.PlatformIco {
                                objectName: "game.platformIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                useBackground: false
                                iconWidth: 20
                                iconHeight: 20
                                iconSource: page.platform ? page.platform.icon : ""
                            }
                            Text {
                                color: Colors.colorSubColor
                                textFormat: Text.PlainText
                                // A whole sentence with the launcher's name in its place.
                                text: page.platform === undefined ? ""
                                    : page.platform.id === 16 ? page.platform.name + ": " + GTexts.texts.get(GTexts.Txt_Game_GameAccountRequiredToPlay)
                                    : GTexts.texts.get(GTexts.Txt_Game_PlatformAccountRequired).arg(page.platform.name)
                            }
                        }
                        Row {
                            spacing: 12
                            Rectangle {
                                id: playButton
                                property bool navFocus: false
                                objectName: "game.play"
                                visible: !page.maintenance && page.game.unavailable !== true
                                width: Math.max(130, playText.implicitWidth + 40)
                                height: 50
                                radius: 6
                                color: Colors.colorAccent
                                Text { id: playText; anchors.centerIn: parent; color: "white"; font.bold: true
                                       text: page.underEula ? page._t(GTexts.Txt_Global_InstallAndPlay) : page._t(GTexts.Txt_Global_Play).toUpperCase() }
                                MouseArea { anchors.fill: parent; onClicked: cppPage.playClicked() }
                                Common.NavHighlight { on: parent.navFocus }
                                function clicked() { cppPage.playClicked() }
                            }
                            Common.MaintenanceTab {
                                objectName: "game.maintenanceTab"
                                visible: page.maintenance
                            }
                            Common.UnavailableTab {
                                objectName: "game.unavailableTab"
                                visible: !page.maintenance && page.game.unavailable === true
                            }
                            Rectangle {
                                id: libraryButton
                                property bool navFocus: false
                                objectName: "game.library"
                                width: 140
                                height: 50
                                radius: 6
                                color: Colors.colorNavigation
                                Text { anchors.centerIn: parent; color: "white"; font.bold: true
                                       text: page.installed ? page._t(GTexts.Txt_Game_REMOVE) : page._t(GTexts.Txt_Main_MyGames).toUpperCase() }
                                MouseArea { anchors.fill: parent; onClicked: libraryButton.clicked() }
                                Common.NavHighlight { on: parent.navFocus }
                                function clicked() {
                                    var adding = !page.installed
                                    var icon = page.game.icon || ""
                                    if (adding ? cppPage.addClicked() : cppPage.removeClicked())
                                        page.showNotice(adding, icon)
                                }
                            }
                            Rectangle {
                                id: storeButton
                                property bool navFocus: false
                                objectName: "game.store"
                                visible: theUser.getTheGameLink !== ""
                                width: storeText.implicitWidth + 40
                                height: 50
                                radius: 6
                                color: Colors.colorNavigation
                                Text { id: storeText; anchors.centerIn: parent; color: "white"; font.bold: true; text: page._t(GTexts.Txt_Game_GetTheGame) }
                                MouseArea { anchors.fill: parent; onClicked: cppPage.openStoreLink() }
                                Common.NavHighlight { on: parent.navFocus }
                                function clicked() { cppPage.openStoreLink() }
                            }
                        }
                        Rectangle {
                            visible: page.game.launchLimit === true
                            width: parent.width
                            height: 45
                            radius: 6
                            color: Colors.colorAlert
                            Text {
                                objectName: "game.launchLimit"
                                anchors.verticalCenter: parent.verticalCenter
                                x: 12
                                width: parent.width - 24
                                elide: Text.ElideRight
                                color: "white"
                                textFormat: Text.StyledText
                                text: String(page._t(GTexts.Txt_Cpp_GameHasLaunchLimit)).replace(/&/g, "&amp;").replace(/</g, "&lt;")
                                      + " <a href=\"help\"><b>" + page._t(GTexts.Txt_Cpp_ReadMore) + "</b></a>"
                                linkColor: "white"
                                onLinkActivated: cppPage.openLaunchLimitHelp()
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "game.features"
                    width: page.width <= 1400 ? 300 : 350
                    height: 290
                    radius: 10
                    color: "#B3000000"
                    Column {
                        x: 20
                        y: 20
                        width: parent.width - 40
                        spacing: 12
                        Common.SVGImage {
                            objectName: "game.age"
                            visible: page.ageShown
                            width: 33
                            height: 40
                            source: page.ageShown ? "qrc:/img/pegi/" + page.ageLimit + ".svg" : ""
                        }
                        Rectangle {
                            objectName: "game.ageDivider"
                            visible: page.ageShown
                            width: parent.width
                            height: 1
                            color: Colors.colorWhite15
                        }
                        Text {
                            visible: page.game.mouse !== false || page.game.keyboard !== false
                            color: "white"
                            font.pixelSize: 13
                            text: [page.game.mouse !== false ? page._t(GTexts.Txt_Global_MOUSE) : "",
                                   page.game.keyboard !== false ? page._t(GTexts.Txt_Global_KEYBOARD) : ""]
                                  .filter(function (s) { return s !== "" }).join(" " + page._t(GTexts.Txt_Global_AND) + " ")
                        }
                        Text {
                            visible: page.game.controller === true
                            color: "white"
                            font.pixelSize: 13
                            text: page._t(GTexts.Txt_Global_CONTROLLER).toUpperCase()
                        }
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: Colors.colorWhite15
                        }
                        Text {
                            objectName: "game.release"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textFormat: Text.StyledText
                            color: "white"
                            function esc(s) { return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
                            function line(label, value) { return value ? "<font color=\"#9B99AD\">" + label + "</font> " + esc(value) + "<br/>" : "" }
                            text: line(page._t(GTexts.Txt_Game_ReleaseDate), page.game.releaseDate
                                       ? Qt.formatDate(Date.fromLocaleString(Qt.locale(), page.game.releaseDate, "yyyy-MM-dd"), Locale.ShortFormat) : "")
                                  + line(page._t(GTexts.Txt_Game_Developer), page.game.developer)
                                  + line(page._t(GTexts.Txt_Game_Publisher), page.game.publisher)
                        }
                    }
                }
            }

            Column {
                id: mediaStrip
                objectName: "game.media"
                visible: page.media.length > 0
                width: parent.width
                spacing: 12
                property int shift: 0
                readonly property real itemWidth: (width - 3 * 20) / 4
                Item {
                    width: parent.width
                    height: 30
                    Text { anchors.verticalCenter: parent.verticalCenter; color: "white"; font.bold: true; text: page._t(GTexts.Txt_Common_Media).toUpperCase() }
                    Game.PrevNext {
                        anchors.right: parent.right
                        visible: page.media.length > 4
                        canPrev: mediaStrip.shift > 0
                        canNext: mediaStrip.shift + 4 < page.media.length
                        onPrev: mediaStrip.shift -= 1
                        onNext: mediaStrip.shift += 1
                    }
                }
                Item {
                    width: parent.width
                    height: mediaStrip.itemWidth * 9 / 16
                    clip: true
                    Row {
                        x: -mediaStrip.shift * (mediaStrip.itemWidth + 20)
                        Behavior on x { NumberAnimation { duration: 300 } }
                        spacing: 20
                        Repeater {
                            id: mediaItems
                            model: page.media
                            delegate: Rectangle {
                                property bool navFocus: false
                                function clicked() {
                                    modelData.trailer ? cppPage.openLink(modelData.url) : viewer.open(modelData.image)
                                }
                                width: mediaStrip.itemWidth
                                height: width * 9 / 16
                                radius: 10
                                color: Colors.colorInput
                                border.width: navFocus && cppUIModel.controllerUsed === true ? 2 : 0
                                border.color: "white"
                                scale: hover.containsMouse || (navFocus && cppUIModel.controllerUsed === true) ? 1.05 : 1
                                Behavior on scale { NumberAnimation { duration: 200 } }
                                Image { anchors.fill: parent; source: modelData.thumb; fillMode: Image.PreserveAspectCrop; asynchronous: true }
                                Text { visible: modelData.trailer; anchors.centerIn: parent; text: "\u25B6"; color: "white"; font.pixelSize: 40 }
                                MouseArea {
                                    id: hover
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    onClicked: parent.clicked()
                                }
                            }
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 12
                Text { color: "white"; font.bold: true; text: page._t(GTexts.Txt_Global_ABOUT) }
                Text {
                    objectName: "game.description"
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: "white"
                    font.pixelSize: 16
                    // Made simple markup with everything else escaped by the user view.
                    textFormat: Text.StyledText
                    text: page.underEula ? page._t(GTexts.Txt_Game_ForMoreInformation) : (page.game.description || "")
                    linkColor: Colors.colorAccent
                    onLinkActivated: cppPage.openLink(link)
                }
                Text {
                    visible: page.underEula && !!page.game.descriptionUrl
                    color: Colors.colorAccent
                    font.underline: true
                    text: page._t(GTexts.Txt_Game_OfficialGamePage)
                    MouseArea { anchors.fill: parent; onClicked: cppPage.openLink(page.game.descriptionUrl) }
                }
            }

            Column {
                id: related
                objectName: "game.related"
                visible: (page.game.relatedApps || []).length > 0
                width: parent.width
                spacing: 12
                property int shift: 0
                readonly property int fits: Math.max(1, Math.floor(width / 220))
                Item {
                    width: parent.width
                    height: 30
                    Text { anchors.verticalCenter: parent.verticalCenter; color: "white"; font.bold: true; text: page._t(GTexts.Txt_Game_RelatedGames) }
                    Game.PrevNext {
                        anchors.right: parent.right
                        visible: (page.game.relatedApps || []).length > related.fits
                        canPrev: related.shift > 0
                        canNext: related.shift + related.fits < (page.game.relatedApps || []).length
                        onPrev: related.shift -= 1
                        onNext: related.shift += 1
                    }
                }
                Item {
                    width: parent.width
                    height: 240
                    clip: true
                    Row {
                        x: -related.shift * 220
                        Behavior on x { NumberAnimation { duration: 300 } }
                        spacing: 25
                        Repeater {
                            id: relatedCards
                            model: page.game.relatedApps || []
                            delegate: Home.GameCard {
                                index: model.index
                                readonly property int platformId: modelData.platform && modelData.platform.length > 0 ? modelData.platform[0] : -1
                                opacity: index >= related.shift && index < related.shift + related.fits ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: 300 } }
                                pk: modelData.id
                                name: modelData.name || ""
                                icon: modelData.underEula ? "" : (modelData.icon || "")
                                platformIcon: modelData.platform && modelData.platform.length > 0 && page.platformsById[modelData.platform[0]]
                                              ? page.platformsById[modelData.platform[0]].icon : ""
                                paid: modelData.monetizeType !== "free"
                                installed: modelData.installed === true
                                maintenance: modelData.maintenance === true
                                underEula: modelData.underEula === true
                                showButtons: cppUIModel.controllerUsed !== true
                                onClicked: cppPage.gameClicked(pk)
                                onAddClicked: {
                                    cppPage.addGameClicked(pk)
                                    page.showNotice(true, icon)
                                }
                                onRemoveClicked: {
                                    cppPage.removeGameClicked(pk)
                                    page.showNotice(false, icon)
                                }
                                onPlayClicked: cppPage.playClicked(pk, platformId, modelData.launchLimit === true)
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: flick
        z: 4
        color: "#66060912"
        visible: topPanel.searchPopupVisible
        MouseArea { anchors.fill: parent; onClicked: topPanel.focusOut() }
    }

    Game.Viewer {
        id: viewer
        objectName: "game.viewer"
        z: 3
        anchors.fill: flick
        images: page.underEula ? [] : (page.game.images || [])
    }

    Common.AddedRemoved {
        id: notice
        objectName: "game.notice"
        z: 6
        x: 20
        y: topPanel.height + 20
    }

    Row {
        objectName: "game.triggersHint"
        z: 2
        anchors.horizontalCenter: parent.horizontalCenter
        y: topPanel.height + (page.height <= 900 ? 20 : 50)
        spacing: 10
        visible: cppUIModel.controllerUsed === true && flick.contentY <= 0 && flick.contentHeight > flick.height
        Common.SVGImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 28
            source: "qrc:/img/LTRT.svg"
        }
        Common.Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.StyledText
            text: page._t(GTexts.Txt_Game_UseTriggersToScroll)
            font.pixelSize: 14
        }
    }

    Common.ChatIcon {
        objectName: "game.chatIcon"
        z: 5
        visible: typeof gHelper !== "undefined" && gHelper.helpAvailable
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 30
        onClicked: gHelper.chatClicked()
    }

    // The triggers scroll the page: a step at once, then one every 100 ms while held.
    property real triggerStep: 0
    property int triggerDirection: 0
    function _scrollStep() {
        var range = flick.contentHeight - flick.height
        if (range <= 0 || triggerStep <= 0)
            return
        flick.contentY = Math.max(0, Math.min(range, flick.contentY + triggerDirection * triggerStep * range))
    }
    function _trigger(direction, value) {
        if (!page.visible)
            return
        triggerDirection = direction
        triggerStep = cppPage.triggerStep(value)
        _scrollStep()
        if (triggerStep > 0)
            triggerRepeat.restart()
        else
            triggerRepeat.stop()
    }
    Timer {
        id: triggerRepeat
        interval: 100
        repeat: true
        onTriggered: page._scrollStep()
    }
    onCtrlLTPressed: _trigger(-1, value)
    onCtrlRTPressed: _trigger(1, value)
    onCtrlLTReleased: triggerRepeat.stop()
    onCtrlRTReleased: triggerRepeat.stop()

    // The pad's groups: the top panel, the game's buttons, the media and the related games.
    GCN.NavGroup {
        id: topNav
        layout: VN.NavGroup.Horizontal
        items: [topPanel.backItem, topPanel.speedTestItem, topPanel.userAreaItem]
        onItemActivated: index === 0 ? cppPage.backClicked() : index === 1 ? cppPage.speedTestClicked()
                                                                            : cppPage.userInfoClicked()
    }
    GCN.NavGroup {
        id: buttonsNav
        layout: VN.NavGroup.Horizontal
        onItemFocus: flick.contentY = 0
        onItemActivated: items[index].clicked()
    }
    GCN.NavGroup {
        id: mediaNav
        layout: VN.NavGroup.Horizontal
        onItemFocus: {
            if (index < mediaStrip.shift)
                mediaStrip.shift = index
            else if (index >= mediaStrip.shift + 4)
                mediaStrip.shift = index - 3
            flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height,
                                                  mediaStrip.y + content.y - (flick.height - mediaStrip.height) / 2))
        }
        onItemActivated: items[index].clicked()
    }
    GCN.NavGroup {
        id: relatedNav
        layout: VN.NavGroup.Horizontal
        function card() {
            return items[currentItem]
        }
        onItemFocus: {
            if (index < related.shift)
                related.shift = index
            else if (index >= related.shift + related.fits)
                related.shift = index - related.fits + 1
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
        }
        onItemActivated: items[index].playClicked()
        onXBtnClicked: card().clicked()
        onYBtnClicked: card().installed ? card().removeClicked() : card().addClicked()
    }
    // While the viewer is open the pad pages through its pictures.
    GCN.NavGroup {
        id: viewerNav
        layout: VN.NavGroup.Horizontal
        customConnection: true
        onExitGroupRequested: {
            if (dir === VN.Navigation.Left)
                viewer.prev()
            else if (dir === VN.Navigation.Right)
                viewer.next()
        }
        onExit: viewer.close()
    }
    Connections {
        target: viewer
        function onVisibleChanged() {
            if (viewer.visible)
                page.enterInnerNavGroup(viewerNav)
            else if (page.nav_innerGroup === viewerNav)
                page.exitInnerNavGroup()
        }
    }
    function _repeated(repeater) {
        var list = []
        for (var i = 0; i < repeater.count; ++i)
            list.push(repeater.itemAt(i))
        return list
    }
    // The groups again, the game's buttons active.
    function rebuildNavigation() {
        var buttons = []
        if (!page.maintenance)
            buttons.push(playButton)
        buttons.push(libraryButton)
        if (storeButton.visible)
            buttons.push(storeButton)
        buttonsNav.items = buttons
        buttonsNav.currentItem = 0
        mediaNav.items = _repeated(mediaItems)
        mediaNav.currentItem = 0
        relatedNav.items = _repeated(relatedCards)
        relatedNav.currentItem = 0
        var groups = [topNav, buttonsNav]
        if (mediaNav.items.length > 0)
            groups.push(mediaNav)
        if (relatedNav.items.length > 0)
            groups.push(relatedNav)
        if (nav_innerGroup)
            exitInnerNavGroup()
        clearGroups()
        appendNavGroups(groups)
        activateNavGroup(1)
    }
    onShowed: rebuildNavigation()
    onGameChanged: navRebuild.restart()
    // After the repeaters made the new game's items.
    Timer {
        id: navRebuild
        interval: 0
        onTriggered: page.rebuildNavigation()
    }
    onBeforeHide: viewer.close()
}
