import QtQuick 2.15
import GTexts 1.0
import "../../../Common" as Common
import "../../../Common/Buttons" as Buttons
import "../../../Common/Colors.js" as Colors
import ".." as User

// The microphone and the speakers: a device list and a test each.
User.SettingPanel {
    id: panel

    property var tab
    readonly property var audio: tab.audioModel
    readonly property var tester: audio ? audio.audioTester : null
    readonly property bool inRunning: !!tester && tester.inTestRunning
    readonly property bool outRunning: !!tester && tester.outTestRunning

    heading: tab.page._t(GTexts.Txt_User_AudioSettings)

    onVisibleChanged: tab.cpp.stopAudioTests()

    // The device's name over its list and test button, which share the panel's width.
    component DeviceRow: Column {
        id: row
        property alias combo: combo
        property alias button: button
        property string title
        property var devices
        property int current: -1
        property string placeholder
        property bool running: false
        property bool otherRunning: false
        property string idleText
        signal chosen(int device)
        signal testClicked

        // After a reset or a change of the list the current device is chosen again.
        function reselect() {
            combo.currentIndex = combo.indexOfValue(row.current)
        }
        onCurrentChanged: reselect()
        Component.onCompleted: Qt.callLater(reselect)

        width: parent.width
        spacing: 8
        Common.Text {
            width: parent.width
            elide: Text.ElideRight
            text: row.title
        }
        Row {
        width: parent.width
        spacing: 16
        Common.ComboBox {
            id: combo
            width: parent.width - button.width - parent.spacing
            model: row.devices
            textRole: "name"
            valueRole: "deviceIndex"
            itemHeight: 40
            defaultText: row.placeholder
            onCountChanged: Qt.callLater(row.reselect)
            onModelChanged: Qt.callLater(row.reselect)
            onItemSelected: row.chosen(id)
        }
        Connections {
            target: row.devices
            ignoreUnknownSignals: true
            function onModelReset() {
                row.reselect()
            }
        }
        Buttons.Blue {
            id: button
            height: 40
            simple: true
            enabled: combo.count > 0 && !row.otherRunning
            text: row.running ? panel.tab.page._t(GTexts.Txt_Global_Stop) : row.idleText
            onClicked: row.testClicked()
        }
        }
    }

    Column {
        width: parent.width
        spacing: 16
        DeviceRow {
            id: input
            title: panel.tab.page._t(GTexts.Txt_User_Input)
            combo.objectName: "user.settings.cbAudioInput"
            button.objectName: "user.settings.btnAudioInput"
            devices: panel.audio ? panel.audio.audioInDevices : null
            current: panel.audio ? panel.audio.currAudioIn : -1
            placeholder: panel.tab.page._t(GTexts.Txt_User_NoInputDevices)
            running: panel.inRunning
            otherRunning: panel.outRunning
            idleText: panel.tab.page._t(GTexts.Txt_Global_Test)
            onChosen: {
                panel.tab.cpp.stopAudioTests()
                panel.tab.cpp.inputSelected(device)
            }
            onTestClicked: {
                if (panel.inRunning)
                    panel.tab.cpp.stopAudioTests()
                else
                    panel.tab.cpp.testInput(input.combo.currentValue, output.combo.currentValue)
            }
        }
        DeviceRow {
            id: output
            title: panel.tab.page._t(GTexts.Txt_User_Output)
            combo.objectName: "user.settings.cbAudioOutput"
            button.objectName: "user.settings.btnAudioOutput"
            devices: panel.audio ? panel.audio.audioOutDevices : null
            current: panel.audio ? panel.audio.currAudioOut : -1
            placeholder: panel.tab.page._t(GTexts.Txt_User_NoOutputDevices)
            running: panel.outRunning
            otherRunning: panel.inRunning
            idleText: panel.tab.page._t(GTexts.Txt_Global_Play)
            onChosen: {
                panel.tab.cpp.stopAudioTests()
                panel.tab.cpp.outputSelected(device)
            }
            onTestClicked: {
                if (panel.outRunning)
                    panel.tab.cpp.stopAudioTests()
                else
                    panel.tab.cpp.testOutput(output.combo.currentValue)
            }
        }
    }
}
