import QtQuick 2.15
import GTexts 1.0
import "../../../Common" as Common
import "../../../Common/Buttons" as Buttons
import "../../../Common/Colors.js" as Colors
import ".." as User

// The advanced options (bits of one mask), the interface language and the application channel.
User.SettingPanel {
    id: panel

    property var tab
    readonly property int mask: tab.settingsModel ? tab.settingsModel.advancedSettings : 0
    readonly property string locale: String(cppConf.currLocale.name)

    // The crash-report row asks through the consent dialog instead of flipping its bit.
    readonly property int crashBit: 4

    function flagOf(name) {
        var key = name.substring(0, 2)
        return "qrc:/img/langs/" + (key === "pt" ? "pt_BR" : key) + ".svg"
    }

    heading: tab.page._t(GTexts.Txt_User_AdvancedSettings)

    Column {
        width: parent.width
        spacing: 16
        Repeater {
            objectName: "user.settings.advancedRepeater"
            model: [[0, GTexts.Txt_User_DisplayConnStatus, -1], [3, GTexts.Txt_User_AllowDistant, GTexts.Txt_User_WhileSearchingVMs],
                [4, GTexts.Txt_User_ShareCrashes, -1], [6, GTexts.Txt_User_ShowTrayIcon, -1]]
            delegate: Item {
                objectName: "user.settings.advanced." + modelData[0]
                width: parent.width
                height: Math.max(box.height, texts.height)
                Column {
                    id: texts
                    width: parent.width - box.width - 20
                    spacing: 4
                    Common.Text {
                        id: title
                        width: parent.width
                        elide: Text.ElideRight
                        text: panel.tab.page._t(modelData[1])
                    }
                    Common.Text {
                        id: description
                        visible: modelData[2] >= 0
                        width: parent.width
                        wrapMode: Text.WordWrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        color: Colors.colorTextSubtext
                        font.pixelSize: 12
                        text: modelData[2] >= 0 ? panel.tab.page._t(modelData[2]) : ""
                    }
                }
                MouseArea {
                    id: hover
                    anchors.fill: texts
                    hoverEnabled: true
                }
                Common.ToolTip {
                    visible: hover.containsMouse && (title.truncated || description.truncated)
                    y: -height - 4
                    text: title.text + (description.visible ? "\n" + description.text : "")
                }
                Common.SettingsCheckbox {
                    id: box
                    objectName: "user.settings.advanced." + modelData[0] + ".box"
                    anchors.right: parent.right
                    checked: (panel.mask >> modelData[0]) & 1
                    onClicked: {
                        if (modelData[0] === panel.crashBit) {
                            modalsCtrl.showConsentDialog()
                            return
                        }
                        panel.tab.cpp.stopAudioTests()
                        panel.tab.cpp.advancedClicked(modelData[0])
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Colors.colorSub15 }
        Row {
            spacing: 14
            Image {
                objectName: "user.settings.flag"
                width: 40
                height: 28
                source: panel.flagOf(panel.locale)
            }
            Column {
                spacing: 4
                Common.Text { objectName: "user.settings.localeName"; text: cppConf.currLocaleCamel }
                Common.Text { text: panel.tab.page._t(GTexts.Txt_User_InterfaceLanguage); color: Colors.colorTextSubtext; font.pixelSize: 12 }
            }
        }
        Buttons.Blue {
            objectName: "user.settings.langBtn"
            simple: true
            height: 40
            text: panel.tab.page._t(GTexts.Txt_User_ChangeLanguage)
            onClicked: {
                panel.tab.endActive()
                panel.tab.languageClicked()
            }
        }
        Rectangle { width: parent.width; height: 1; color: Colors.colorSub15 }
        Common.Text {
            objectName: "user.settings.channel"
            text: panel.tab.page._t(GTexts.Txt_Updates_AppVersion) + " "
                  + GTexts.texts.get(cppUIModel.isLatestApp ? GTexts.Txt_Global_Latest : GTexts.Txt_Global_Stable)
        }
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: Colors.colorTextSubtext
            font.pixelSize: 12
            textFormat: Text.StyledText
            text: panel.tab.page._t(cppUIModel.isLatestApp ? GTexts.Txt_Updates_TheLatestFeatures
                                                           : GTexts.Txt_Updates_YouAreRecomendedToUpgrade)
        }
        Buttons.Blue {
            objectName: "user.settings.channelBtn"
            simple: true
            height: 40
            text: cppUIModel.isLatestApp ? panel.tab.page._t(GTexts.Txt_Updates_SwitchToStable)
                                         : panel.tab.page._t(GTexts.Txt_Global_Upgrade).toUpperCase()
            onClicked: {
                panel.tab.endActive()
                modalsCtrl.showSwitchStableLatestDialog()
            }
        }
    }
}
