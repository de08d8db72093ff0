import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import GTexts 1.0
import "Buttons" as Buttons
import "Colors.js" as Colors

// The bar over the home and game pages: back, logo, subscribe, update, the game search
// with its results, the connection test and the user. Names and results from the service
// are plain text.
Rectangle {
    id: panel
    objectName: "topPanel"

    property bool showBackButton: false
    property bool showUpdateButton: true
    // The signed-in user as the user view has it.
    readonly property var _user: _record(theUser.jsonUser, {})
    property bool tutorialOpen: cppUIModel.tutorialVisible === true
    property bool hasSubscription: _record(theUser.jsonSubscriptions, []).length > 0
    property string userName: _user.name ? String(_user.name) : ""
    property string userAvatar: _user.avatar ? String(_user.avatar) : ""
    property string addRemoveIcon: ""
    readonly property alias searchPopupVisible: popup.visible
    // The pad's items of the page's top group.
    readonly property alias backItem: backButton
    readonly property alias speedTestItem: speedTest
    readonly property alias userAreaItem: userArea
    // The user view's search, as 1 searching or 2 done and a JSON list.
    property int searchStatus: theUser.searchStatus !== undefined ? theUser.searchStatus : 2
    property string resultsText: theUser.searchResults !== undefined ? theUser.searchResults : ""
    readonly property var results: {
        var text = resultsText
        if (text === "")
            return []
        try {
            return JSON.parse(text)
        } catch (e) {
            return []
        }
    }

    signal backButtonClicked
    signal updateClicked
    signal searchChanged(string text)
    signal searchCanceled
    signal searchClicked(var id)
    signal addClicked(var id)
    signal removeClicked(var id)
    signal playClicked(var id, var platform, var launchLimit)
    signal speedTestClicked
    signal userInfoClicked

    function focusOut() {
        search.text = ""
        searchCanceled()
    }
    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function _record(text, empty) {
        if (text === undefined || text === null || text === "")
            return empty
        try {
            var value = JSON.parse(text)
            return value === null ? empty : value
        } catch (e) {
            return empty
        }
    }

    height: 60
    color: Colors.backgroundSub

    Row {
        id: leftRow
        anchors.left: parent.left
        anchors.leftMargin: panel.showBackButton ? 0 : 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Buttons.ImgButton {
            id: backButton
            property bool navFocus: false
            objectName: "topPanel.btnBack"
            width: 60
            height: 60
            imgWidth: 16
            imgHeight: 16
            source: "qrc:/img/back.svg"
            visible: panel.showBackButton
            NavHighlight { on: parent.navFocus }
            onClicked: {
                panel.focusOut()
                panel.backButtonClicked()
            }
        }
        SVGImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 214
            height: 14
            source: "qrc:/img/Logo.svg"
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    panel.focusOut()
                    cppPageMgr.qmlShowPage(1)
                }
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 28
            color: "#4E4E4E"
        }
        Buttons.Blue {
            objectName: "topPanel.btnSubAndPlay"
            anchors.verticalCenter: parent.verticalCenter
            width: 145
            height: 30
            text: panel._t(GTexts.Txt_Global_SubscribeAndPlay)
            visible: !panel.hasSubscription || panel.tutorialOpen
            onClicked: {
                panel.focusOut()
                cppModalDialogs.openBillingPlans()
            }
        }
        Buttons.Blue {
            objectName: "topPanel.btnUpdate"
            anchors.verticalCenter: parent.verticalCenter
            width: 135
            height: 30
            simple: true
            text: panel._t(GTexts.Txt_Global_Update)
            visible: panel.showUpdateButton && updModel.haveUpdate === true
            onClicked: {
                panel.focusOut()
                panel.updateClicked()
            }
        }
    }

    Controls.TextField {
        id: search
        objectName: "topPanel.search"
        // Centred where the window is wide enough, between the buttons and the user where it
        // is not, and narrower where even that space is short.
        readonly property real _left: leftRow.x + leftRow.width + 16
        readonly property real _right: rightRow.x - 16
        x: Math.max(_left, Math.min((parent.width - width) / 2, _right - width))
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(160, Math.min(400, _right - _left))
        height: 40
        placeholderText: panel._t(GTexts.Txt_TopPanel_SearchFor)
        color: Colors.colorTextMainWhite
        placeholderTextColor: Colors.colorTextSubtext
        font.family: "Inter"
        background: Rectangle {
            radius: 6
            color: Colors.colorInput
        }
        onTextEdited: panel.searchChanged(text)
        Keys.onEscapePressed: panel.focusOut()
    }

    Controls.Popup {
        id: popup
        objectName: "topPanel.results"
        x: Math.max(0, Math.min(search.x, panel.width - width - 8))
        y: search.y + search.height + 4
        width: 400
        height: panel.searchStatus === 1 ? 60 : panel.results.length === 0 ? 70
              : Math.min(300, panel.results.length * 125)
        padding: 0
        modal: false
        closePolicy: Controls.Popup.CloseOnEscape
        visible: search.text !== "" && cppUIModel.maintenance !== true
        onClosed: panel.focusOut()
        background: Rectangle {
            radius: 6
            color: Colors.backgroundSub
            border.color: Colors.colorBorderWhite
        }

        Spinner {
            anchors.centerIn: parent
            imgWidth: 40
            imgHeight: 40
            visible: panel.searchStatus === 1
        }
        Text {
            objectName: "topPanel.noResults"
            anchors.centerIn: parent
            visible: panel.searchStatus !== 1 && panel.results.length === 0
            text: panel._t(GTexts.Txt_TopPanel_NoResultsFound)
            color: Colors.colorTextSubtext
            font.pixelSize: 14
        }
        ListView {
            objectName: "topPanel.resultList"
            anchors.fill: parent
            clip: true
            visible: panel.searchStatus !== 1
            model: panel.results
            Controls.ScrollBar.vertical: Controls.ScrollBar {}
            delegate: Rectangle {
                width: ListView.view.width
                height: 125
                color: row.containsMouse ? Colors.backgroundHover : "transparent"
                readonly property var game: modelData
                readonly property bool blocked: game.maintenance === true || game.unavailable === true
                MouseArea {
                    id: row
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        panel.focusOut()
                        panel.searchClicked(game.id)
                    }
                }
                Image {
                    id: gameIcon
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 50
                    height: 50
                    source: game.underEula === true ? "qrc:/img/eula.svg" : (game.icon || "")
                }
                Column {
                    anchors.left: gameIcon.right
                    anchors.leftMargin: 12
                    anchors.right: buttons.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Text {
                        objectName: "topPanel.resultName"
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        color: Colors.colorTextMainWhite
                        text: game.name || ""
                        font.pixelSize: 16
                        font.weight: Font.Medium
                    }
                    Text {
                        text: game.installed === true ? panel._t(GTexts.Txt_Global_Installed)
                            : game.monetizeType === "free" ? panel._t(GTexts.Txt_Global_Free).toUpperCase()
                            : panel._t(GTexts.Txt_Global_LicenseRequired)
                        color: Colors.colorTextSubtext
                        font.pixelSize: 12
                    }
                    Text {
                        readonly property string promo: game.storePromo || ""
                        visible: text !== ""
                        text: (promo === "onsale" ? panel._t(GTexts.Txt_Game_OnSale)
                             : promo === "freeweekend" ? panel._t(GTexts.Txt_Game_FreeWeekend)
                             : promo === "nowfree" ? panel._t(GTexts.Txt_Game_NowFree) : "").toUpperCase()
                        color: "#A8D700"
                        font.pixelSize: 12
                    }
                    Text {
                        visible: blocked
                        text: game.maintenance === true ? panel._t(GTexts.Txt_Global_UnderMaintenance)
                                                        : panel._t(GTexts.Txt_Global_CurrentlyUnavailable)
                        color: Colors.colorError
                        font.pixelSize: 12
                    }
                }
                Column {
                    id: buttons
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    visible: !blocked
                    Buttons.Blue {
                        width: 100
                        height: 30
                        simple: true
                        text: game.installed === true ? "\u2212" : "+"
                        onClicked: {
                            panel.addRemoveIcon = game.icon || ""
                            if (game.installed === true)
                                panel.removeClicked(game.id)
                            else
                                panel.addClicked(game.id)
                            panel.searchChanged(search.text)
                        }
                    }
                    Buttons.Blue {
                        width: 100
                        height: 30
                        text: game.underEula === true ? panel._t(GTexts.Txt_Global_InstallAndPlay)
                                                      : panel._t(GTexts.Txt_Global_Play).toUpperCase()
                        onClicked: {
                            panel.focusOut()
                            panel.playClicked(game.id, game.platforms ? game.platforms[0] : undefined,
                                              game.launchLimit)
                        }
                    }
                }
            }
        }
    }

    Row {
        id: rightRow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            id: speedTest
            property bool navFocus: false
            objectName: "topPanel.rectSpeedTest"
            width: 55
            height: 40
            NavHighlight { on: parent.navFocus }
            SVGImage {
                anchors.centerIn: parent
                width: 24
                height: 24
                source: "qrc:/img/speedtest.svg"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    panel.focusOut()
                    panel.speedTestClicked()
                }
            }
        }
        Row {
            id: userArea
            property bool navFocus: false
            objectName: "topPanel.rectUserArea"
            spacing: 8
            RoundAvatar {
                id: avatar
                objectName: "topPanel.avatar"
                width: 30
                height: 30
                source: panel.userAvatar
                NavHighlight { on: userArea.navFocus }
            }
            Text {
                objectName: "topPanel.userName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 180)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                color: Colors.colorTextMainWhite
                text: panel.userName !== "" ? panel.userName : GTexts.texts.get(GTexts.Txt_Global_Unnamed)
                font.pixelSize: 14
                font.weight: Font.Medium
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        panel.focusOut()
                        panel.userInfoClicked()
                    }
                }
            }
        }
    }
}
