import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// One subscription's card, or the guest card when there is none (sub null).
Rectangle {
    id: card

    property var page
    property var sub: null
    readonly property bool guest: !sub
    readonly property bool expires: !!sub && hasExpiration(sub)

    signal planDetailsClicked(var sub)

    // Not renewed by itself: the date shown is when it ends.
    function hasExpiration(s) {
        return (!s.isActive && s.isLive) || (!!s.billingPlan && s.billingPlan.paymentSystemTitle === "selfpay")
            || !s.isAutoRenewal || s.status === "CANCELLED"
    }

    width: 340
    height: 110
    radius: 8
    color: Colors.backgroundSub

    Column {
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 6
        Common.Text { text: "Vantrelium"; color: Colors.colorTextSubtext; font.pixelSize: 11 }
        Common.Text {
            id: tariff
            objectName: "user.subs.tariff"
            text: card.guest ? card.page._t(GTexts.Txt_User_Guest)
                             : (card.sub.billingTariff ? String(card.sub.billingTariff.title) : "").toUpperCase()
            font.pixelSize: 16
            useMedium: true
            MouseArea {
                id: guestHover
                anchors.fill: parent
                enabled: card.guest
                hoverEnabled: true
            }
        }
        Common.Text {
            visible: card.guest
            width: parent.width
            wrapMode: Text.WordWrap
            text: card.page._t(GTexts.Txt_User_SubscribeToPlay)
            color: Colors.colorTextSubtext
        }
        Common.Text {
            objectName: "user.subs.date"
            visible: !card.guest
            text: card.guest ? "" : (card.expires ? card.page._t(GTexts.Txt_User_ExpirationDate) + ":"
                                                  : card.page._t(GTexts.Txt_User_NextPaymentDate))
                                    + " " + (card.sub.nextPaymentDatetime || "")
            color: Colors.colorTextSubtext
        }
        Common.Text {
            objectName: "user.planDetails"
            visible: !card.guest
            text: card.page._t(GTexts.Txt_User_PlanDetails)
            color: planMouse.containsMouse ? Colors.colorAccentHigh : Colors.colorAccent
            font.underline: true
            MouseArea {
                id: planMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: card.planDetailsClicked(card.sub)
            }
        }
    }
    Common.ToolTip {
        visible: guestHover.containsMouse
        x: 16
        y: tariff.y + tariff.height + 16
        text: card.page._t(GTexts.Txt_User_IfTouWantToPlay)
    }
    Rectangle {
        objectName: "user.subs.status"
        visible: !card.guest && String(card.sub.status).toUpperCase() !== "ACTIVE"
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        width: status.implicitWidth + 12
        height: 22
        radius: 4
        color: Colors.backgroundOrange30
        Common.Text { id: status; anchors.centerIn: parent; text: card.guest ? "" : String(card.sub.status).toUpperCase() }
    }
    // Beside the card's title, clear of the line under it.
    Buttons.Blue {
        visible: card.guest
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        height: 30
        text: card.page._t(GTexts.Txt_User_Subscribe)
        onClicked: card.page.cppPage.openAccountSite(0)
    }
}
