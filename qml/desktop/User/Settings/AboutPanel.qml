import QtQuick 2.15
import GTexts 1.0
import "../../../Common" as Common
import "../../../Common/Buttons" as Buttons
import "../../../Common/Colors.js" as Colors
import ".." as User

// The version, the update check and the documents.
User.SettingPanel {
    id: panel

    property var tab

    heading: tab.page._t(GTexts.Txt_User_AboutProgram)

    Column {
        spacing: 14
        Common.Text {
            objectName: "user.settings.version"
            text: cppConf.appName + " " + cppConf.appVersion
            color: Colors.colorTextSubtext
        }
        Buttons.Blue {
            objectName: "user.settings.checkUpdates"
            simple: true
            height: 40
            text: panel.tab.page._t(GTexts.Txt_User_CheckForUpdates)
            onClicked: {
                panel.tab.endActive()
                panel.tab.cpp.checkUpdates()
            }
        }
        // The links wrap onto a second line where the panel is narrow.
        Flow {
            objectName: "user.settings.aboutLinks"
            width: parent.width
            spacing: 24
            Repeater {
                model: [GTexts.Txt_Global_PrivacyPolicy, GTexts.Txt_Global_TermsAndConditions]
                delegate: Common.Text {
                    id: link
                    objectName: "user.settings.aboutLink." + index
                    property bool navFocus: false
                    signal clicked
                    width: Math.min(implicitWidth, parent.width)
                    wrapMode: Text.WordWrap
                    text: panel.tab.page._t(modelData)
                    color: navFocus && cppUIModel.controllerUsed ? Colors.colorAccentHigh : Colors.colorAccent
                    font.underline: true
                    onClicked: {
                        panel.tab.endActive()
                        panel.tab.cpp.linkClicked(index)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: link.clicked()
                    }
                }
            }
        }
    }
}
