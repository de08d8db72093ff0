import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The details of one subscription's plan: price, status, what happens at the next payment
// and its two dates.
Rectangle {
    id: popup

    property var page
    property var sub: null
    readonly property var plan: sub && sub.billingPlan ? sub.billingPlan : ({})
    readonly property var tariff: sub && sub.billingTariff ? sub.billingTariff : ({})
    readonly property bool selfPaid: plan.paymentSystemTitle === "selfpay"
    readonly property bool expires: !!sub && ((!sub.isActive && sub.isLive) || selfPaid || !sub.isAutoRenewal
                                              || sub.status === "CANCELLED")
    readonly property string status: sub ? String(sub.status).toUpperCase() : ""

    function open(subscription) {
        sub = subscription
        visible = true
    }
    function close() {
        visible = false
        sub = null
    }
    // The tariff's own amount first, the subscription's otherwise.
    function price() {
        if (!sub)
            return ""
        var amount = tariff.amount !== undefined && tariff.amount !== null ? tariff.amount : sub.amount
        return gHelper.formatCurrency(String(tariff.amountCurrency || ""), Number(amount || 0))
               + (tariff.content ? " " + tariff.content : "")
    }
    function paymentNote() {
        if (!sub || selfPaid)
            return ""
        if (sub.isAutoRenewal && sub.status === "CANCELLED")
            return page._t(GTexts.Txt_User_NoFurtherPayments)
        if (expires)
            return ""
        if (sub.status === "PENDING")
            return page._t(GTexts.Txt_User_TryingToPerformWithdrawal)
        return page._t(GTexts.Txt_User_WithdrawalOnSchedule)
    }

    objectName: "user.subsPlan"
    visible: false
    anchors.centerIn: parent
    width: 460 + Math.max(0, Math.max(firstDateLabel.implicitWidth, secondDateLabel.implicitWidth) - 200)
    height: column.implicitHeight + 60
    radius: 8
    color: Colors.backgroundSub
    z: 10

    // Clicks stay inside the popup.
    MouseArea {
        anchors.fill: parent
    }

    Buttons.ImgButton {
        objectName: "user.subsPlan.close"
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 24
        width: 18
        height: 18
        source: "qrc:/img/close.svg"
        onClicked: popup.close()
    }

    Column {
        id: column
        x: 30
        y: 30
        width: popup.width - 60
        spacing: 12
        Common.Text { text: popup.page._t(GTexts.Txt_User_PlanDetails); font.pixelSize: 20; useMedium: true }
        Image {
            objectName: "user.subsPlan.selfpay"
            visible: popup.selfPaid
            width: 40
            height: 40
            sourceSize: Qt.size(80, 80)
            source: "qrc:/img/selfpay.svg"
        }
        Common.Text {
            objectName: "user.subsPlan.title"
            width: parent.width
            wrapMode: Text.WordWrap
            text: String(popup.plan.title || "")
            font.pixelSize: 16
            useMedium: true
        }
        Common.Text {
            objectName: "user.subsPlan.price"
            text: popup.price()
            color: Colors.colorAccent
            font.pixelSize: 16
        }
        Common.Text {
            objectName: "user.subsPlan.description"
            width: parent.width
            wrapMode: Text.WordWrap
            text: String(popup.plan.description || "")
            color: Colors.colorTextSubtext
        }
        Row {
            spacing: 10
            Common.Text { text: popup.page._t(GTexts.Txt_User_SubscriptionStatus); color: Colors.colorTextSubtext }
            Common.Text { objectName: "user.subsPlan.status"; text: popup.status; useMedium: true }
        }
        Common.Text {
            objectName: "user.subsPlan.note"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.WordWrap
            text: popup.paymentNote()
        }
        Row {
            spacing: 20
            Common.Text {
                id: firstDateLabel
                objectName: "user.subsPlan.firstDateLabel"
                width: Math.max(200, implicitWidth)
                text: popup.page._t(popup.expires ? GTexts.Txt_User_ExpirationDate : GTexts.Txt_Subs_NextBillingDate)
                color: Colors.colorTextSubtext
            }
            Common.Text {
                objectName: "user.subsPlan.firstDate"
                text: popup.sub ? String(popup.sub.nextPaymentDatetime || "") : ""
            }
        }
        Row {
            spacing: 20
            Common.Text {
                id: secondDateLabel
                objectName: "user.subsPlan.secondDateLabel"
                width: Math.max(200, implicitWidth)
                text: popup.page._t(popup.expires ? GTexts.Txt_Subs_ActivationDate : GTexts.Txt_Subs_LastBillingDate)
                color: Colors.colorTextSubtext
            }
            Common.Text {
                objectName: "user.subsPlan.secondDate"
                text: popup.sub ? String(popup.sub.lastPaymentDatetime || "") : ""
            }
        }
        Common.Text {
            objectName: "user.subsPlan.manage"
            text: popup.page._t(GTexts.Txt_Subs_ManageSubscriptions)
            color: manageMouse.containsMouse ? Colors.colorAccentHigh : Colors.colorAccent
            font.underline: true
            MouseArea {
                id: manageMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    popup.page.cppPage.openAccountSite(1)
                    popup.close()
                }
            }
        }
    }
}
