import QtQuick 2.15
import GTexts 1.0
import "../../../Common" as Common
import "../../../Common/Buttons" as Buttons
import "../../../Common/Colors.js" as Colors
import ".." as User

// The four stream shortcuts: a click starts capturing a new combination, Enter keeps it.
User.SettingPanel {
    id: panel

    property var tab
    readonly property var model: tab.settingsModel

    heading: tab.page._t(GTexts.Txt_User_Shortcuts)

    onVisibleChanged: {
        if (!visible)
            tab.cpp.recheckIsUsedShortcuts()
    }

    Column {
        width: parent.width
        spacing: 12
        Common.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            color: Colors.colorTextSubtext
            text: panel.tab.page._t(GTexts.Txt_User_ClickOnShortcut1) + Colors.colorTextMainWhite
                  + panel.tab.page._t(GTexts.Txt_User_ClickOnShortcut2)
        }
        Buttons.Blue {
            objectName: "user.settings.defaultShortcuts"
            simple: true
            height: 40
            text: panel.tab.small ? panel.tab.page._t(GTexts.Txt_Global_Default).toUpperCase()
                                  : panel.tab.page._t(GTexts.Txt_User_DefaulConfiguration)
            onClicked: {
                panel.tab.cpp.stopAudioTests()
                panel.tab.cpp.resetShortcuts()
            }
        }
        Repeater {
            model: [[0, GTexts.Txt_User_FullscreenOnOff, "shortcutFull"], [1, GTexts.Txt_User_ReleaseCursor, "shortcutRelease"],
                [2, GTexts.Txt_User_ClipRecordOnOff, "shortcutClip"], [3, GTexts.Txt_User_MicOnOff, "shortcutMic"]]
            delegate: Column {
                id: row
                readonly property int shortcutId: modelData[0]
                readonly property var sequence: panel.model ? panel.model[modelData[2]] : null
                readonly property bool used: !!sequence && sequence.isAlreadyUsed
                readonly property bool longEsc: shortcutId === 1 && !!panel.model && panel.model.useLongEsc
                // Full screen is the window system's own on macOS.
                visible: shortcutId !== 0 || cppConf.osName !== "macOS"
                width: parent.width
                spacing: 4
                Rectangle {
                    objectName: "user.shortcut." + row.shortcutId
                    width: parent.width
                    // A long name wraps beside its keys instead of running under them.
                    height: Math.max(44, label.implicitHeight + 16)
                    radius: 6
                    color: panel.tab.cpp.activeShortcut === row.shortcutId ? Colors.colorSub30 : Colors.colorSub10
                    Common.Text {
                        id: label
                        objectName: "user.shortcut." + row.shortcutId + ".label"
                        x: 14
                        width: parent.width - 28 - keys.width - 12
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.WordWrap
                        text: panel.tab.page._t(modelData[1])
                    }
                    Common.Text {
                        id: keys
                        objectName: "user.shortcut." + row.shortcutId + ".keys"
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        color: Colors.colorAccent
                        text: row.longEsc ? panel.tab.page._t(GTexts.Txt_User_LongPress) + " Esc"
                              : row.used || !row.sequence ? ""
                              : [row.sequence.modifier, row.sequence.key].filter(function (t) { return t.length > 0 }).join(" + ")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            panel.tab.cpp.stopAudioTests()
                            panel.tab.cpp.shortcutClicked(row.shortcutId)
                        }
                    }
                }
                Rectangle {
                    objectName: "user.shortcut." + row.shortcutId + ".error"
                    visible: row.used
                    width: parent.width
                    height: Math.max(28, errorText.implicitHeight + 10)
                    radius: 4
                    color: "#2B1118"
                    Common.Text {
                        id: errorText
                        x: 10
                        width: parent.width - 20
                        wrapMode: Text.WordWrap
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.sequence ? row.sequence.errorMessage : ""
                        color: Colors.colorError
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
