import QtQuick 2.15
import GTexts 1.0
import "../../../Common" as Common
import "../../../Common/Buttons" as Buttons
import "../../../Common/Colors.js" as Colors
import ".." as User

// Where the session clips go.
User.SettingPanel {
    id: panel

    property var tab

    heading: tab.page._t(GTexts.Txt_User_ClipRecording)

    Column {
        width: parent.width
        spacing: 14
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: Colors.colorTextSubtext
            text: panel.tab.page._t(GTexts.Txt_User_MyInGameRecordings)
        }
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: Colors.colorTextSubtext
            font.pixelSize: 12
            textFormat: Text.StyledText
            linkColor: Colors.colorAccent
            text: panel.tab.page._t(GTexts.Txt_User_RecordInGameTips)
            // Only web links reach the browser.
            onLinkActivated: {
                panel.tab.endActive()
                cppModalDialogs.openLink(link)
            }
        }
        Buttons.Blue {
            objectName: "user.settings.clipRecordingBtn"
            simple: true
            height: 40
            text: panel.tab.page._t(GTexts.Txt_User_OpenClipLocation)
            onClicked: {
                panel.tab.endActive()
                gHelper.openClipRecordingFolder()
            }
        }
    }
}
