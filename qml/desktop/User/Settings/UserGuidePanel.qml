import QtQuick 2.15
import GTexts 1.0
import "../../../Common" as Common
import "../../../Common/Buttons" as Buttons
import "../../../Common/Colors.js" as Colors
import ".." as User

// The interface walkthrough, on demand.
User.SettingPanel {
    id: panel

    property var tab

    heading: tab.page._t(GTexts.Txt_User_UserGuide)

    Column {
        width: parent.width
        spacing: 14
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: Colors.colorTextSubtext
            text: panel.tab.page._t(GTexts.Txt_User_InterfaceWalkthrough)
        }
        Buttons.Blue {
            objectName: "user.settings.onboardingBtn"
            height: 40
            text: panel.tab.page._t(GTexts.Txt_User_StartDemonstration)
            onClicked: {
                panel.tab.endActive()
                panel.tab.cpp.showTutorial()
            }
        }
    }
}
