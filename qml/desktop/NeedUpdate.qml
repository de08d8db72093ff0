import QtQuick 2.15
import QtQuick.Controls 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors

// The update dialog: an offer, a channel switch or the word that the app is up to date,
// then the download's progress and the installation. Over a cover that takes every click.
Rectangle {
    id: dialog
    objectName: "needUpdate"

    readonly property var model: updModel
    readonly property bool switching: model.stableLatestSwitching === true
    readonly property bool offered: model.haveUpdate === true
    readonly property bool busy: model.downloading === true || model.installing === true
    readonly property bool failed: model.updateProgress < 0
    // The controller's A presses the focused button: the close button (0) or the main one (1).
    property int focusIndex: 1

    color: Colors.colorBlack50

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function close() {
        model.downloading = false
        model.stableLatestSwitching = false
        gHelper.showNeedUpdate(false, false)
        modalsCtrl.dialogClosed()
    }
    function mainClicked() {
        if (switching)
            modalsCtrl.latestAppUpgradeClicked()
        else if (offered)
            gHelper.startUpdater()
        else
            close()
    }
    // A forced update leaves only the way out of the application.
    function closeClicked() {
        if (model.forceUpdate)
            Qt.quit()
        else
            close()
    }
    function controllerPress(button) {
        if (button !== 0)
            return
        if (focusIndex === 0 && closeButton.visible)
            closeClicked()
        else if (focusIndex === 1 && mainButton.visible)
            mainClicked()
    }

    onVisibleChanged: {
        if (visible)
            focusIndex = 1
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: panel
        objectName: "needUpdate.panel"
        anchors.centerIn: parent
        width: 600
        height: content.height + 80
        radius: 12
        color: Colors.backgroundSub
        border.width: 1
        border.color: Colors.colorBorderWhite

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        // Ten clicks here close the dialog, a forced update too.
        MouseArea {
            id: hiddenArea
            objectName: "needUpdate.hiddenArea"
            property int clicks: 0
            width: 40
            height: 40
            onClicked: {
                if (++clicks < 10)
                    return
                clicks = 0
                dialog.close()
            }
        }

        Buttons.ImgButton {
            id: closeButton
            objectName: "needUpdate.close"
            property bool navFocus: dialog.focusIndex === 0
            anchors.top: parent.top
            anchors.right: parent.right
            width: 40
            height: 40
            imgWidth: 14
            imgHeight: 14
            source: "qrc:/img/window/close.svg"
            visible: dialog.model.installing !== true
            onClicked: dialog.closeClicked()
        }

        Column {
            id: content
            x: 50
            y: 40
            width: parent.width - 100
            spacing: 14

            Common.Text {
                objectName: "needUpdate.title"
                width: parent.width
                height: dialog.switching || dialog.offered ? 35 : 30
                text: dialog._text(dialog.switching ? GTexts.Txt_Updates_UpdateApp
                                   : dialog.offered ? GTexts.Txt_Updates_UpdatesAvailable
                                   : GTexts.Txt_Updates_YouHaveLatest)
                font.pixelSize: 28
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Common.Text {
                objectName: "needUpdate.subText"
                width: parent.width
                text: dialog._text(dialog.switching ? GTexts.Txt_Updates_WeWillUpdateYourApp
                                   : dialog.offered ? GTexts.Txt_Update_UpdateApp
                                   : GTexts.Txt_Update_NoUpdateRequired)
                color: Colors.colorTextSubtext
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
            Common.Text {
                width: parent.width
                text: dialog._text(GTexts.Txt_Global_WatsNew)
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            Flickable {
                id: notes
                objectName: "needUpdate.changelog"
                width: parent.width
                height: Math.min(220, notesColumn.implicitHeight)
                contentHeight: notesColumn.implicitHeight
                clip: true
                ScrollBar.vertical: ScrollBar {
                    policy: notes.contentHeight > notes.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                Column {
                    id: notesColumn
                    width: notes.width - 15
                    spacing: 6
                    // The changelog is the repository's text: shown as it is, no markup.
                    Common.Text {
                        objectName: "needUpdate.changelogTitle"
                        width: parent.width
                        text: dialog.model.changelogTitle
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                    Common.Text {
                        objectName: "needUpdate.changelogBody"
                        width: parent.width
                        text: dialog.model.changelogBody
                        color: Colors.colorSubColor
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                visible: !dialog.busy
                Buttons.Blue {
                    objectName: "needUpdate.second"
                    width: 160
                    height: 40
                    simple: true
                    visible: dialog.switching || (dialog.offered && dialog.model.forceUpdate !== true)
                    text: dialog._text(dialog.switching ? GTexts.Txt_Global_Cancel : GTexts.Txt_Global_Skip)
                              .toUpperCase()
                    onClicked: dialog.close()
                }
                Buttons.Blue {
                    id: mainButton
                    objectName: "needUpdate.main"
                    width: 160
                    height: 40
                    navFocus: dialog.focusIndex === 1
                    text: dialog._text(dialog.switching || dialog.offered ? GTexts.Txt_Global_Install
                                                                          : GTexts.Txt_Update_Awesome).toUpperCase()
                    onClicked: dialog.mainClicked()
                }
            }
            Rectangle {
                id: track
                objectName: "needUpdate.progress"
                width: dialog.failed ? 0 : parent.width
                height: 4
                radius: 2
                visible: dialog.model.downloading === true
                color: Colors.colorSub20
                Rectangle {
                    objectName: "needUpdate.progressFill"
                    height: parent.height
                    radius: parent.radius
                    width: track.width * Math.max(0, dialog.model.updateProgress) / 100
                    color: Colors.colorAccent
                    Behavior on width { NumberAnimation { duration: 300 } }
                }
            }
            Common.Spinner {
                objectName: "needUpdate.spinner"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: dialog.model.installing === true
                duration: 1500
            }
            Common.Text {
                objectName: "needUpdate.status"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: dialog.busy
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: dialog.failed ? Colors.colorTextError : Colors.colorTextMainWhite
                text: dialog.failed ? dialog._text(dialog.model.errorCode === 1 ? GTexts.Txt_Update_ReadOnlyVolume
                                                   : dialog.model.errorCode === 2 ? GTexts.Txt_Update_NotOwnFolder
                                                                                  : GTexts.Txt_Update_SomethingWentWrong)
                      : dialog._text(dialog.model.installing === true ? GTexts.Txt_Update_Installing
                                                                      : GTexts.Txt_Update_Downloading)
            }
        }
    }
}
