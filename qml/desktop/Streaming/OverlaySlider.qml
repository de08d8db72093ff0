import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// A slider of the overlay's settings. While dragged it hands on its moving value at most once
// per throttle interval (the first at once, the last pending one when the pause ends, and
// always the last before the release); a model change does not move the handle meanwhile.
Item {
    id: root

    property string label
    property url iconSource
    property real from: 0
    property real to: 100
    property real stepSize: 5
    property real modelValue: 0
    property bool throttled: true
    property int throttleMs: 300
    property bool showTooltip: true
    property bool greyed: false
    property bool navFocus: false
    property alias value: slider.value
    property alias iconArea: iconMouse
    property string valueText: ""
    readonly property bool dragging: slider.pressed

    signal moved(real value)
    signal released
    signal iconClicked

    property bool _pending: false

    implicitHeight: 56
    opacity: enabled ? 1.0 : 0.4

    function _emitNow() {
        _pending = false
        moved(slider.value)
        throttle.restart()
    }
    function _onMove() {
        tipTimer.restart()
        if (!throttled || !throttle.running)
            _emitNow()
        else
            _pending = true
    }
    // A step from the game controller commits at once, past the throttle.
    function stepBy(direction) {
        var next = Math.max(from, Math.min(to, slider.value + direction * stepSize))
        slider.value = next
        tipTimer.restart()
        moved(next)
        released()
    }

    Binding {
        target: slider
        property: "value"
        value: root.modelValue
        when: !slider.pressed
    }
    Timer {
        id: throttle
        interval: root.throttleMs
        onTriggered: if (root._pending) root._emitNow()
    }
    Timer {
        id: tipTimer
        interval: 2000
    }

    Image {
        id: icon
        x: 0
        y: 4
        width: 20
        height: 20
        source: root.iconSource
        sourceSize: Qt.size(20, 20)
        MouseArea {
            id: iconMouse
            anchors.fill: parent
            onClicked: root.iconClicked()
        }
    }
    Common.Text {
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: icon.verticalCenter
        text: root.label
        font.pixelSize: 14
    }
    Common.Text {
        anchors.right: parent.right
        anchors.verticalCenter: icon.verticalCenter
        text: root.valueText
        font.pixelSize: 14
        color: Colors.colorTextSubtext
    }
    QQC.Slider {
        id: slider
        objectName: "slider"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 24
        from: root.from
        to: root.to
        stepSize: root.stepSize
        snapMode: QQC.Slider.SnapAlways
        opacity: root.greyed ? 0.4 : 1.0
        onMoved: root._onMove()
        onPressedChanged: {
            if (pressed)
                return
            if (root._pending)
                root._emitNow()
            throttle.stop()
            root.released()
        }
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Colors.colorWhite30
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: Colors.colorAccent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 16
            height: 16
            radius: 8
            color: "#FFFFFF"
            border.width: root.navFocus ? 2 : 0
            border.color: Colors.colorAccent
        }
    }
    Rectangle {
        visible: root.showTooltip && tipTimer.running
        color: Colors.colorTooltip
        radius: 4
        width: tip.implicitWidth + 12
        height: 22
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - 16) + 8 - width / 2
        y: slider.y - height - 2
        Common.Text {
            id: tip
            anchors.centerIn: parent
            text: (slider.value / 100).toFixed(2)
            font.pixelSize: 11
        }
    }
}
