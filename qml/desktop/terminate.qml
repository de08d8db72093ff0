import QtQuick 2.15
import GTexts 1.0
import VtrlNavigation 1.0 as VN
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors
import "../GCNavigation" as GC

// The end of a session: what ended it and, for subscribers, a rating of one to five stars.
Page {
    id: page
    objectName: "page.terminate"
    title: "Session ended"

    property int rating: 0
    readonly property bool hasSubscription: {
        var subs = []
        try {
            subs = JSON.parse(theUser.jsonSubscriptions || "[]")
        } catch (e) {
            subs = []
        }
        return Array.isArray(subs) && subs.length > 0
    }
    readonly property bool starsShown: termCtrl.feedback && hasSubscription
    readonly property bool subscribeShown: termCtrl.feedback && !hasSubscription
    readonly property string pictureName: {
        if (starsShown)
            return rating > 3 || rating === 0 ? "thanks" : rating >= 2 ? "anxious" : "sad"
        return termCtrl.icon
    }

    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function goHome() {
        cppPage.backHome()
        if (rating !== 0)
            termCtrl.sendRating(rating)
        rating = 0
    }
    function subscribe() {
        goHome()
        cppModalDialogs.openBillingPlans()
    }

    onShowed: {
        clearGroups()
        appendNavGroup(navGroup)
        activateNavGroup(0)
    }

    GC.NavGroup {
        id: navGroup
        customConnection: true
        items: [homeButton]
        onExitGroupRequested: {
            if (!page.starsShown)
                return
            if (dir === VN.Navigation.Right)
                page.rating = Math.min(5, page.rating + 1)
            else if (dir === VN.Navigation.Left)
                page.rating = Math.max(1, page.rating - 1)
        }
        onItemActivated: page.goHome()
    }

    Image {
        anchors.fill: parent
        source: "qrc:/img/terminate/background.svg"
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: 1920
        sourceSize.height: 1080
    }
    // Clicks on the background go nowhere.
    MouseArea {
        anchors.fill: parent
    }

    Item {
        anchors.centerIn: parent
        width: parent.width
        height: 205

        Common.SVGImage {
            id: picture
            objectName: "terminate.picture"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            source: page.pictureName !== "" ? "qrc:/img/terminate/" + page.pictureName + ".svg" : ""
        }
        Common.Text {
            id: titleText
            objectName: "terminate.title"
            anchors.top: picture.bottom
            anchors.topMargin: 30
            anchors.horizontalCenter: parent.horizontalCenter
            text: termCtrl.title
            font.pixelSize: 20
        }
        Common.Text {
            id: lineText
            objectName: "terminate.line"
            anchors.top: titleText.bottom
            anchors.topMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, page.width - 40)
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: page.subscribeShown ? page._t(GTexts.Txt_Term_SubscribeNowToPlayWithoutLimitations)
                                      : page.starsShown ? page._t(GTexts.Txt_Term_PleaseRate) : termCtrl.value
            visible: text !== ""
            font.pixelSize: 16
            useMedium: true
        }
        Row {
            id: stars
            objectName: "terminate.stars"
            anchors.top: lineText.visible ? lineText.bottom : titleText.bottom
            anchors.topMargin: 15
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            visible: page.starsShown
            Repeater {
                model: 5
                Image {
                    width: 35
                    height: 33
                    source: index < page.rating ? "qrc:/img/star/goldStar.png" : "qrc:/img/star/emptyStar.png"
                    scale: index === Math.max(page.rating, 1) - 1 ? 1.15 : 1.0
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: page.rating = index + 1
                    }
                }
            }
        }
        Row {
            anchors.top: stars.visible ? stars.bottom : lineText.visible ? lineText.bottom : titleText.bottom
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 15
            Buttons.Blue {
                id: homeButton
                objectName: "terminate.home"
                padHint: "A"
                width: 160
                height: 40
                simple: page.subscribeShown
                text: (page.starsShown && page.rating !== 0 ? page._t(GTexts.Txt_Term_Proceed)
                                                            : page._t(GTexts.Txt_ConnTest_BackHome)).toUpperCase()
                opacity: page.starsShown && page.rating === 0 ? 0.3 : 1.0
                onClicked: page.goHome()
            }
            Buttons.Blue {
                objectName: "terminate.subscribe"
                width: 160
                height: 40
                visible: page.subscribeShown
                text: page._t(GTexts.Txt_User_Subscribe).toUpperCase()
                onClicked: page.subscribe()
            }
        }
    }

    Row {
        objectName: "terminate.dPadHint"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        visible: page.starsShown && cppUIModel.controllerUsed === true
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            sourceSize: Qt.size(48, 48)
            source: "qrc:/img/controller/dPadRight.svg"
        }
        Common.Text {
            anchors.verticalCenter: parent.verticalCenter
            text: page._t(GTexts.Txt_Term_UseDPad)
            font.pixelSize: 14
            color: Colors.colorTextSubtext
        }
    }
}
