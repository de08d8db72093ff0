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

    signal planDetailsClicked(var sub)

    spacing: 14

    // The heading, its badge and buttons; they wrap where the page is narrow.
    Flow {
        width: parent.width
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
            delegate: SubsPanel {
                objectName: "user.subs.card"
                page: block.page
                sub: modelData
                onPlanDetailsClicked: block.planDetailsClicked(sub)
            }
        }
    }
}
