import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The overlay's settings panel on the right edge: session actions, mouse, streaming, picture
// and audio. Every change goes to the streaming controller.
Rectangle {
    id: panel
    objectName: "overlay.settings"

    property bool advancedInfo: false
    readonly property var navItems: [endButton, mouseSlider, aspectSwitch, clipFolder, fpsSwitch, bitrateSwitch,
                                     bitrateSlider, presetList, inSlider, micSensSlider, inDevices, outSlider,
                                     outDevices, advancedButton]
    property int navIndex: 0
    readonly property var sliders: [mouseSlider, bitrateSlider, brightSlider, contrastSlider, saturSlider, inSlider,
                                    micSensSlider, outSlider]

    signal leftFromPanel

    width: 350
    color: Colors.backgroundBlack80

    function advancedBit(bit) {
        return (settingsModel.advancedSettings >> bit) & 1
    }
    function header(id) {
        return GTexts.texts.get(id).toUpperCase()
    }
    function _usable(item) {
        return item.visible && item.enabled
    }
    function _focus(index) {
        for (var i = 0; i < navItems.length; ++i)
            navItems[i].navFocus = (i === index)
        navIndex = index
        flick.contentY = index >= 5 ? Math.max(0, flick.contentHeight - flick.height) : 0
    }
    function navReset() {
        _focus(0)
    }
    function navClear() {
        for (var i = 0; i < navItems.length; ++i)
            navItems[i].navFocus = false
    }
    function _step(delta) {
        var i = navIndex + delta
        while (i >= 0 && i < navItems.length && !_usable(navItems[i]))
            i += delta
        if (i >= 0 && i < navItems.length)
            _focus(i)
    }
    // 1 up, 2 down, 3 left, 4 right.
    function navMove(direction) {
        var item = navItems[navIndex]
        if (direction === 1)
            _step(-1)
        else if (direction === 2)
            _step(1)
        else if (sliders.indexOf(item) >= 0)
            item.stepBy(direction === 4 ? 1 : -1)
        else if (direction === 3)
            leftFromPanel()
    }
    function navActivate() {
        var item = navItems[navIndex]
        if (item.popup !== undefined)
            item.popup.open()
        else
            item.clicked()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = false
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: QQC.ScrollBar {
            policy: flick.contentHeight > flick.height ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AlwaysOff
        }

        Column {
            id: content
            x: 20
            y: 20
            width: panel.width - 40
            spacing: 12

            Buttons.Blue {
                id: endButton
                objectName: "overlay.btnEndSession"
                anchors.right: parent.right
                width: 160
                height: 40
                simple: true
                iconSource: "qrc:/img/logout.svg"
                iconSize: 16
                text: GTexts.texts.get(GTexts.Txt_SS_EndSession)
                onClicked: streamingCtrl.endSession()
            }

            component Group: Column {
                property string title
                default property alias body: box.data
                width: content.width
                spacing: 6
                Common.Text {
                    text: title
                    font.pixelSize: 12
                    font.weight: Font.Black
                }
                Rectangle {
                    width: parent.width
                    height: box.implicitHeight + 24
                    radius: 8
                    color: "#26FFFFFF"
                    Column {
                        id: box
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 10
                    }
                }
            }

            Group {
                title: panel.header(GTexts.Txt_SS_GeneralSettings)
                OverlaySlider {
                    id: mouseSlider
                    objectName: "overlay.settings.mouseSens"
                    width: parent.width
                    iconSource: "qrc:/img/mouse.svg"
                    label: GTexts.texts.get(GTexts.Txt_Global_Sensitivity)
                    from: 0
                    to: 300
                    modelValue: 100 * settingsModel.mouseSens
                    onMoved: streamingCtrl.changeMouseSens(value / 100)
                    onReleased: streamingCtrl.commitMouseSens()
                }
                OverlaySwitch {
                    id: aspectSwitch
                    objectName: "overlay.settings.aspectRatio"
                    width: parent.width
                    iconSource: "qrc:/img/aspect_ratio.svg"
                    label: GTexts.texts.get(GTexts.Txt_SS_PreserveAspectRatio)
                    checked: panel.advancedBit(2) === 1
                    onClicked: streamingCtrl.aspectRatioClicked()
                }
                Column {
                    width: parent.width
                    spacing: 6
                    Row {
                        spacing: 8
                        Image {
                            width: 20
                            height: 20
                            source: "qrc:/img/record.svg"
                            sourceSize: Qt.size(20, 20)
                        }
                        Common.Text {
                            text: GTexts.texts.get(GTexts.Txt_SS_ClipRecording)
                            font.pixelSize: 14
                        }
                    }
                    Common.Text {
                        width: parent.width
                        text: GTexts.texts.get(GTexts.Txt_SS_ShortClipsUpTo)
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: Colors.colorTextSubtext
                    }
                    Row {
                        spacing: 6
                        Common.Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: GTexts.texts.get(GTexts.Txt_SS_RecordStop)
                            font.pixelSize: 12
                        }
                        Repeater {
                            model: settingsModel.shortcutClip ? [settingsModel.shortcutClip.modifier,
                                                                 settingsModel.shortcutClip.key] : []
                            Rectangle {
                                width: cap.implicitWidth + 12
                                height: 22
                                radius: 4
                                color: "#FFFFFF"
                                Common.Text {
                                    id: cap
                                    anchors.centerIn: parent
                                    text: modelData
                                    color: Colors.colorTextMainBlack
                                    font.pixelSize: 11
                                }
                            }
                        }
                    }
                    Buttons.Blue {
                        id: clipFolder
                        objectName: "overlay.settings.clipFolder"
                        width: 200
                        height: 30
                        simple: true
                        iconSource: "qrc:/img/folder.svg"
                        iconSize: 16
                        text: GTexts.texts.get(GTexts.Txt_SS_OpenClipLocation)
                        onClicked: gHelper.openClipRecordingFolder()
                    }
                }
            }

            Group {
                title: GTexts.texts.get(GTexts.Txt_Streamin_Streaming).toUpperCase()
                Item {
                    id: fpsSwitch
                    objectName: "overlay.settings.fps"
                    property bool navFocus: false
                    signal clicked
                    width: parent.width
                    height: 40
                    enabled: settingsModel.fpsCanSwitch
                    onClicked: streamingCtrl.fpsClicked()
                    Image {
                        id: fpsIcon
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        source: "qrc:/img/fps_icon.svg"
                        sourceSize: Qt.size(20, 20)
                    }
                    Common.Text {
                        anchors.left: fpsIcon.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: GTexts.texts.get(GTexts.Txt_Streaming_FPS)
                        font.pixelSize: 14
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Rectangle {
                            width: 44
                            height: 26
                            radius: 4
                            border.width: fpsSwitch.navFocus ? 1 : 0
                            border.color: "#FFFFFF"
                            color: (!settingsModel.fpsChecked || !settingsModel.fpsCanSwitch) ? Colors.colorSuccess
                                                                                                : Colors.colorWhite15
                            Common.Text { anchors.centerIn: parent; text: "60"; font.pixelSize: 12 }
                        }
                        Rectangle {
                            width: 44
                            height: 26
                            radius: 4
                            color: settingsModel.fpsChecked && settingsModel.fpsCanSwitch ? Colors.colorSuccess
                                                                                           : Colors.colorWhite15
                            Common.Text {
                                anchors.centerIn: parent
                                text: "120"
                                font.pixelSize: 12
                                color: settingsModel.fpsCanSwitch ? "#FFFFFF" : Colors.colorTextSubtext
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: fpsSwitch.clicked()
                    }
                }
                Common.Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: GTexts.texts.get(GTexts.Txt_Streaming_ChangingFpsMayFreeze)
                    font.pixelSize: 12
                    color: Colors.colorTextSubtext
                }
                OverlaySwitch {
                    id: bitrateSwitch
                    objectName: "overlay.settings.bitrate"
                    width: parent.width
                    iconSource: "qrc:/img/bitrate_icon.svg"
                    label: GTexts.texts.get(GTexts.Txt_SP_Bitrate)
                    checked: settingsModel.bitrateChecked
                    onClicked: streamingCtrl.bitrateClicked()
                }
                OverlaySlider {
                    id: bitrateSlider
                    objectName: "overlay.settings.bitrateSlider"
                    width: parent.width
                    visible: settingsModel.bitrateChecked
                    from: 3
                    to: 80
                    stepSize: 1
                    throttled: false
                    showTooltip: false
                    label: Math.round(value) + " Mbps"
                    modelValue: settingsModel.bitrateValue
                    onMoved: if (dragging) settingsModel.bitrateValue = value
                    onReleased: streamingCtrl.bitrateUpdated(value)
                }
                Common.Text {
                    width: parent.width
                    visible: settingsModel.bitrateChecked
                    wrapMode: Text.WordWrap
                    text: GTexts.texts.get(GTexts.Txt_Streaming_MayVary)
                    font.pixelSize: 12
                    color: Colors.colorTextSubtext
                }
            }

            Group {
                title: GTexts.texts.get(GTexts.Txt_SS_VideoSettings)
                OverlayCombo {
                    id: presetList
                    objectName: "overlay.settings.preset"
                    width: parent.width
                    model: [GTexts.texts.get(GTexts.Txt_Global_Default), GTexts.texts.get(GTexts.Txt_Global_Bright),
                            GTexts.texts.get(GTexts.Txt_Global_Custom)]
                    currentIndex: settingsModel.brightPreset
                    onActivated: streamingCtrl.setBrightnessPreset(index)
                }
                Column {
                    id: customBlock
                    objectName: "overlay.settings.custom"
                    width: parent.width
                    spacing: 6
                    readonly property bool shown: settingsModel.brightPreset === 2
                    visible: height > 0
                    height: shown ? implicitHeight : 0
                    opacity: shown ? 1 : 0
                    clip: true
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                    Buttons.Blue {
                        objectName: "overlay.settings.reset"
                        width: 180
                        height: 26
                        simple: true
                        iconSource: "qrc:/img/reset.svg"
                        text: GTexts.texts.get(GTexts.Txt_SS_ResetToDefaults)
                        onClicked: streamingCtrl.resetVideoSettings()
                    }
                    OverlaySlider {
                        id: brightSlider
                        width: parent.width
                        iconSource: "qrc:/img/brightness.svg"
                        label: GTexts.texts.get(GTexts.Txt_Global_Brightness)
                        from: 0
                        to: 50
                        modelValue: 100 * settingsModel.brightness
                        onMoved: streamingCtrl.setBrightness(value / 100)
                        onReleased: streamingCtrl.commitVideoSettings()
                    }
                    OverlaySlider {
                        id: contrastSlider
                        width: parent.width
                        iconSource: "qrc:/img/contrast.svg"
                        label: GTexts.texts.get(GTexts.Txt_Global_Contrast)
                        from: 0
                        to: 200
                        modelValue: 100 * settingsModel.contrast
                        onMoved: streamingCtrl.setContrast(value / 100)
                        onReleased: streamingCtrl.commitVideoSettings()
                    }
                    OverlaySlider {
                        id: saturSlider
                        width: parent.width
                        iconSource: "qrc:/img/satur.svg"
                        label: GTexts.texts.get(GTexts.Txt_Global_Saturation)
                        from: 0
                        to: 200
                        modelValue: 100 * settingsModel.saturation
                        onMoved: streamingCtrl.setSaturation(value / 100)
                        onReleased: streamingCtrl.commitVideoSettings()
                    }
                }
            }

            Group {
                title: GTexts.texts.get(GTexts.Txt_User_AudioSettings)
                OverlaySlider {
                    id: inSlider
                    objectName: "overlay.settings.micGain"
                    width: parent.width
                    label: GTexts.texts.get(GTexts.Txt_User_Input)
                    iconSource: settingsModel.micMuted ? "qrc:/img/nomic.svg" : "qrc:/img/microphone.svg"
                    greyed: settingsModel.micMuted
                    from: 0
                    to: 100
                    modelValue: 100 * settingsModel.micGain
                    onMoved: streamingCtrl.changeMicGain(value / 100)
                    onReleased: streamingCtrl.commitMicGain()
                    onIconClicked: streamingCtrl.changeMicMuted(!settingsModel.micMuted)
                }
                OverlaySlider {
                    id: micSensSlider
                    width: parent.width
                    label: GTexts.texts.get(GTexts.Txt_Global_Sensitivity)
                    iconSource: "qrc:/img/noisegate.png"
                    enabled: !settingsModel.micMuted
                    from: 0
                    to: 100
                    modelValue: 100 * settingsModel.micSens
                    onMoved: streamingCtrl.setMicSensitivity(value / 100)
                    onReleased: streamingCtrl.commitMicSensitivity()
                }
                DeviceList {
                    id: inDevices
                    objectName: "overlay.settings.cbAudioInput"
                    width: parent.width
                    model: audioModel.audioInDevices
                    currentDevice: audioModel.currAudioIn
                    emptyText: GTexts.texts.get(GTexts.Txt_User_NoInputDevices)
                    enabled: !settingsModel.micMuted
                    onDeviceChosen: cppPage.audioInputSelected(device)
                }
                OverlaySlider {
                    id: outSlider
                    objectName: "overlay.settings.outGain"
                    width: parent.width
                    label: GTexts.texts.get(GTexts.Txt_User_Output)
                    iconSource: settingsModel.outMuted ? "qrc:/img/novol.svg" : "qrc:/img/volume.svg"
                    greyed: settingsModel.outMuted
                    from: 0
                    to: 100
                    modelValue: 100 * settingsModel.outGain
                    onMoved: streamingCtrl.changeOutGain(value / 100)
                    onReleased: streamingCtrl.commitOutGain()
                    onIconClicked: streamingCtrl.changeOutMuted(!settingsModel.outMuted)
                }
                DeviceList {
                    id: outDevices
                    objectName: "overlay.settings.cbAudioOutput"
                    width: parent.width
                    model: audioModel.audioOutDevices
                    currentDevice: audioModel.currAudioOut
                    emptyText: GTexts.texts.get(GTexts.Txt_User_NoOutputDevices)
                    enabled: !settingsModel.outMuted
                    onDeviceChosen: cppPage.audioOutputSelected(device)
                }
            }

            Buttons.Blue {
                id: advancedButton
                objectName: "overlay.settings.advanced"
                width: 310
                height: 40
                simple: true
                text: panel.advancedInfo ? GTexts.texts.get(GTexts.Txt_SS_HideAdvancedInfo)
                                         : GTexts.texts.get(GTexts.Txt_SS_ShowAdvancedInfo)
                onClicked: panel.advancedInfo = !panel.advancedInfo
            }
        }
    }
}
