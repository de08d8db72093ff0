import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors
import "../Common/Platforms.js" as Platforms

// The generic modal dialog over a dimmed window. What it shows is the model's; the
// callback behind each button is the model's too. Game names and the additional line
// come from the service and stay plain text.
Rectangle {
    id: dialog
    objectName: "modalDialog"

    readonly property var model: cppModalDialogs
    readonly property bool firstBoxShown: model.lastGameIcon !== "" || model.lastGameName !== ""
    readonly property int buttonCount: model.btns.length

    // The queue's flag, not the window's visibility, says whether the dialog is up.
    readonly property bool shown: cppUIModel.customDialogVisible

    color: Colors.colorBlack50
    visible: shown

    // A the default action, B the first of two buttons, Y the check box.
    function controllerPress(button) {
        if (button === 0)
            model.buttonClicked(buttonCount === 1 ? 0 : 1)
        else if (button === 1 && buttonCount === 2)
            model.buttonClicked(0)
        else if (button === 3 && model.checkBox)
            checkBox.toggle()
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: dialog.model.buttonClicked(-1)
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: panel
        objectName: "modalDialog.panel"
        anchors.centerIn: parent
        width: dialog.model.dlgWidth
        height: content.height + 60
        radius: 12
        color: Colors.backgroundSub
        border.width: 1
        border.color: Colors.colorBorderWhite

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: content
            y: 40
            anchors.horizontalCenter: parent.horizontalCenter
            width: panel.width - 60
            spacing: 16

            Common.SVGImage {
                id: icon
                objectName: "modalDialog.icon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: dialog.model.iconWidth
                height: dialog.model.iconHeight
                visible: dialog.model.icon !== "" && !dialog.firstBoxShown && width > 0 && height > 0
                // A launcher we have no picture of, or none at all, shows the default launcher
                // picture, as the game card does.
                source: dialog.model.icon === "" ? ""
                      : dialog.model.icon === "no_platform" ? Platforms.picture(Platforms.prefix + "default.svg")
                      : dialog.model.icon.indexOf("qrc") === 0 ? Platforms.picture(dialog.model.icon)
                      : "qrc:/img/dialogs/" + dialog.model.icon + ".svg"
            }
            Common.Text {
                objectName: "modalDialog.title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.RichText
                text: dialog.model.title.replace(/\n/g, "<br/>")
                font.pixelSize: 34
                font.weight: Font.ExtraBold
            }
            GameBox {
                objectName: "modalDialog.lastGame"
                anchors.horizontalCenter: parent.horizontalCenter
                width: panel.width * 0.8
                height: dialog.parent ? dialog.parent.height / 10 : 60
                visible: dialog.firstBoxShown
                picture: dialog.model.lastGameIcon
                name: dialog.model.lastGameName
            }
            Common.Text {
                objectName: "modalDialog.text"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.RichText
                text: dialog.model.text
                font.pixelSize: 16
                linkColor: Colors.colorTextAccent
                onLinkActivated: dialog.model.openLink(link)
                HoverHandler {
                    cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
            Common.Text {
                objectName: "modalDialog.additional"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                visible: text !== ""
                text: dialog.model.additionalText
                color: Colors.colorTextSubtext
                font.pixelSize: 14
            }
            GameBox {
                objectName: "modalDialog.currentGame"
                anchors.horizontalCenter: parent.horizontalCenter
                width: panel.width * 0.8
                height: dialog.parent ? dialog.parent.height / 10 : 60
                visible: dialog.model.currentGameIcon !== "" || dialog.model.currentGameName !== ""
                picture: dialog.model.currentGameIcon
                name: dialog.model.currentGameName
            }
            Rectangle {
                objectName: "modalDialog.launchNote"
                width: parent.width
                height: launch.implicitHeight + 20
                visible: dialog.model.launchText !== ""
                color: "transparent"
                radius: 6
                border.color: Colors.colorAlert
                Common.Text {
                    id: launch
                    anchors.centerIn: parent
                    width: parent.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.StyledText
                    text: dialog.model.launchText
                    color: Colors.colorAlert
                    font.pixelSize: 14
                    linkColor: Colors.colorTextAccent
                    onLinkActivated: dialog.model.openLink(link)
                }
            }
            Common.Checkbox {
                id: checkBox
                objectName: "modalDialog.checkBox"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: dialog.model.checkBox
                text: GTexts.texts ? GTexts.get(GTexts.Txt_Dialogs_DoNotShowAgain) : ""
                function toggle() {
                    checked = !checked
                    cppUIModel.beforeStart = checked
                }
                onClicked: toggle()
                Connections {
                    target: dialog
                    function onShownChanged() {
                        if (dialog.shown)
                            checkBox.checked = false
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Repeater {
                    model: dialog.model.btns
                    Buttons.Blue {
                        objectName: "modalDialog.btn" + index
                        width: 140
                        height: 40
                        // The pad's A and B press what controllerPress says they press.
                        padHint: index === (dialog.buttonCount === 1 ? 0 : 1) ? "A"
                                 : index === 0 && dialog.buttonCount === 2 ? "B" : ""
                        text: modelData
                        simple: index !== dialog.model.defaultBtn
                        onClicked: dialog.model.buttonClicked(index)
                    }
                }
            }
        }
    }
}
