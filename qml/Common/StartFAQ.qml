import QtQuick 2.15
import "." as Common
import GTexts 1.0
import "Colors.js" as Colors

// The welcome panel's foot: the help site for those who have trouble, the two documents
// and the copyright line.
Column {
    id: faq

    property bool issuesVisible: true
    // Inline components do not see this file's script imports.
    readonly property color _linkColour: Colors.colorTextAccent

    // 0 the privacy policy, 1 the terms of use.
    signal linkClicked(int index)

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }

    spacing: 10

    component Link: Common.Text {
        id: link
        signal activated
        color: faq._linkColour
        font.pixelSize: 12
        font.underline: area.containsMouse
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: link.activated()
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        // Only where a help site is set: a link that goes nowhere is no help.
        visible: faq.issuesVisible && typeof gHelper !== "undefined" && gHelper.helpAvailable
        Common.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: faq._text(GTexts.Txt_Login_HavingIssue)
            color: Colors.colorTextSubtext
            font.pixelSize: 12
        }
        Link {
            objectName: "startFaq.help"
            anchors.horizontalCenter: parent.horizontalCenter
            text: faq._text(GTexts.Txt_Login_FAQ)
            onActivated: gHelper.chatClicked()
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Link {
            objectName: "startFaq.privacy"
            text: faq._text(GTexts.Txt_Global_PrivacyPolicy)
            onActivated: faq.linkClicked(0)
        }
        Link {
            objectName: "startFaq.terms"
            text: faq._text(GTexts.Txt_Global_TermsAndConditions)
            onActivated: faq.linkClicked(1)
        }
    }
    Common.Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "\u00A9 " + new Date().getFullYear() + " " + cppConf.companyName
        color: Colors.colorTextSubtext
        font.pixelSize: 10
    }
}
