import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// Whether the user may play, the free time and a card per subscription.
Column {
    id: block

    property var page
    readonly property var subs: page.jSubs
    readonly property var user: page.jUser
    readonly property bool canPlay: user.possibility === true || subs.length > 0

    function hasExpiration(s) {
        return (!s.isActive && s.isLive) || (s.billingPlan && s.billingPlan.paymentSystemTitle === "selfpay")
            || !s.isAutoRenewal || s.status === "CANCELLED"
    }

    spacing: 14

    Row {
        spacing: 16
        Common.Text { text: block.page._t(GTexts.Txt_User_MySubscriptions); font.pixelSize: 20; useMedium: true }
        Rectangle {
            objectName: "user.subs.badge"
            width: badge.implicitWidth + 16
            height: 24
            radius: 4
            color: block.canPlay ? Colors.backgroundGreen : Colors.backgroundRed
            Common.Text {
                id: badge
                anchors.centerIn: parent
                text: block.page._t(block.canPlay ? GTexts.Txt_User_YouCanPlay : GTexts.Txt_User_YouCantPlay)
                font.pixelSize: 11
            }
        }
        Buttons.Blue {
            simple: true
            height: 30
            text: block.page._t(GTexts.Txt_Global_Refresh)
            onClicked: block.page.cppPage.refreshSubs()
        }
        Buttons.Blue {
            objectName: "user.manageSubs"
            simple: true
            height: 30
            text: block.page._t(GTexts.Txt_User_ManageMySubs)
            onClicked: block.page.cppPage.openAccountSite(1)
        }
    }
    Common.Text {
        visible: block.subs.length === 0 && block.user.possibility === true
        text: block.page._t(GTexts.Txt_User_FreeTime) + " <font color=\"" + Colors.colorSuccess + "\">"
              + (block.user.timeLeft || "") + "</font>"
        textFormat: Text.StyledText
    }
    Grid {
        columns: 2
        rowSpacing: 20
        columnSpacing: 30
        Repeater {
            model: block.subs.length > 0 ? block.subs : [null]
            delegate: Rectangle {
                objectName: "user.subs.card"
                width: 340
                height: 110
                radius: 8
                color: Colors.backgroundSub
                Column {
                    x: 16
                    y: 12
                    spacing: 6
                    Common.Text { text: "Vantrelium"; color: Colors.colorTextSubtext; font.pixelSize: 11 }
                    Common.Text {
                        text: modelData ? (modelData.billingTariff ? modelData.billingTariff.title : "").toUpperCase()
                                        : block.page._t(GTexts.Txt_User_Guest)
                        font.pixelSize: 16
                        useMedium: true
                    }
                    Common.Text {
                        visible: !modelData
                        text: block.page._t(GTexts.Txt_User_SubscribeToPlay)
                        color: Colors.colorTextSubtext
                    }
                    Common.Text {
                        visible: !!modelData
                        text: modelData ? block.page._t(block.hasExpiration(modelData) ? GTexts.Txt_User_ExpirationDate
                                                                                      : GTexts.Txt_User_NextPaymentDate)
                                          + ": " + (modelData.nextPaymentDatetime || "") : ""
                        color: Colors.colorTextSubtext
                    }
                }
                Rectangle {
                    visible: !!modelData && String(modelData.status).toUpperCase() !== "ACTIVE"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    y: 12
                    width: status.implicitWidth + 12
                    height: 22
                    radius: 4
                    color: Colors.backgroundOrange30
                    Common.Text { id: status; anchors.centerIn: parent; text: modelData ? String(modelData.status).toUpperCase() : "" }
                }
                Buttons.Blue {
                    visible: !modelData
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    height: 30
                    text: block.page._t(GTexts.Txt_User_Subscribe)
                    onClicked: block.page.cppPage.openAccountSite(0)
                }
            }
        }
    }
}
