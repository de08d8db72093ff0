import QtQuick 2.15
import QtQuick.Controls 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors

// The changelog dialog: the lines of the changelog model, version titles in bold, over a
// cover that takes every click.
Rectangle {
    id: dialog
    objectName: "changelogDialog"

    readonly property bool shown: changelogModel.CL_Visible === true

    // The file's markdown as a reader sees it: "## [1.2.3] - date" becomes "1.2.3 — date",
    // a list item's dash a bullet.
    function lineText(text, isTitle) {
        var line = String(text)
        var title = /\[([^\]]+)\]\s-\s(.+)$/.exec(line)
        if (isTitle && title)
            return title[1] + " \u2014 " + title[2]
        return line.replace(/^#+\s*/, "").replace(/^\s*[-*]\s+/, "\u2022 ")
    }

    color: Colors.colorBlack50
    visible: shown

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: panel
        objectName: "changelogPanel"
        anchors.centerIn: parent
        width: 600
        height: content.height + 40 + 30
        radius: 10
        color: Colors.colorInput

        Column {
            id: content
            x: 30
            y: 40
            width: parent.width - 60
            spacing: 10

            Common.Text {
                objectName: "changelogTitle"
                width: parent.width
                text: GTexts.texts.get(GTexts.Txt_Global_WatsNew)
                font.pixelSize: 35
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Common.Text {
                width: parent.width
                text: GTexts.texts.get(GTexts.Txt_Changelog_QuickLook)
                font.pixelSize: 14
                color: Colors.colorSubColor
                wrapMode: Text.Wrap
            }
            ListView {
                id: lines
                objectName: "changelogLines"
                width: parent.width
                height: 250
                clip: true
                spacing: 3
                model: changelogModel.CL_Model
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: Common.Text {
                    objectName: "changelogLine"
                    width: lines.width - 15
                    text: dialog.lineText(model.text, model.isTitle)
                    font.pixelSize: model.isTitle ? 14 : 12
                    font.weight: model.isTitle ? Font.Bold : Font.Normal
                    color: model.isTitle ? Colors.colorWhite : Colors.colorSubColor
                    wrapMode: Text.Wrap
                }
            }
            Item {
                width: parent.width
                height: 35
                Buttons.Blue {
                    objectName: "changelogOk"
                    padHint: "A"
                    anchors.right: parent.right
                    width: 120
                    height: 35
                    text: GTexts.texts.get(GTexts.Txt_Global_OK)
                    onClicked: gHelper.closeChangelog()
                }
            }
        }
    }
}
