import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The session's id and server, and the statistics switch.
Rectangle {
    id: info
    objectName: "overlay.sessionInfo"

    readonly property var navItems: [statsSwitch]

    // As high as what it holds: no empty half under the fields.
    width: 350
    height: column.implicitHeight + 40
    color: Colors.backgroundBlack80

    component CopyField: Row {
        id: field
        property string value
        spacing: 6
        TextInput {
            id: input
            width: 220
            height: 40
            readOnly: true
            selectByMouse: true
            text: field.value
            color: "#FFFFFF"
            verticalAlignment: TextInput.AlignVCenter
            leftPadding: 8
            clip: true
            font.pixelSize: 13
            font.family: cppConf.osName === "osx" ? "Helvetica Neue" : "Inter"
            Rectangle {
                anchors.fill: parent
                z: -1
                radius: 4
                color: "#1F2330"
            }
        }
        Rectangle {
            width: 50
            height: 40
            radius: 4
            color: "#26FFFFFF"
            Image {
                anchors.centerIn: parent
                width: 20
                height: 20
                source: "qrc:/img/copy.svg"
                sourceSize: Qt.size(20, 20)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    input.selectAll()
                    input.copy()
                    input.deselect()
                }
            }
        }
    }

    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10
        Common.Text {
            text: GTexts.texts.get(GTexts.Txt_Session_SessionInfo)
            font.pixelSize: 16
            font.bold: true
        }
        OverlaySwitch {
            id: statsSwitch
            objectName: "streaming.streamParamsItem"
            width: parent.width
            iconSource: "qrc:/img/stream_params.svg"
            label: GTexts.texts.get(GTexts.Txt_Session_ShowStatistic)
            checked: streamModel.streamParams_Visible
            onClicked: streamModel.streamParams_Visible = !streamModel.streamParams_Visible
        }
        Common.Text {
            text: GTexts.texts.get(GTexts.Txt_Global_SessionID)
            font.pixelSize: 12
            color: Colors.colorTextSubtext
        }
        CopyField {
            objectName: "overlay.sessionId"
            value: theUser.sessionID
        }
        Common.Text {
            text: GTexts.texts.get(GTexts.Txt_Global_Server)
            font.pixelSize: 12
            color: Colors.colorTextSubtext
        }
        CopyField {
            objectName: "overlay.server"
            value: theUser.sessionHost
        }
    }
}
