import QtQuick 2.15

// An audio device list: shows the rows' names and finds the current device again whenever
// the list or the current device changes, on the next turn of the event loop, since the
// list may be rebuilt after the device was announced.
OverlayCombo {
    id: list

    property int currentDevice: -1

    signal deviceChosen(int device)

    textRole: "name"
    valueRole: "deviceIndex"

    function reselect() {
        selectLater.restart()
    }

    onCurrentDeviceChanged: reselect()
    onModelChanged: reselect()
    onCountChanged: reselect()
    onActivated: deviceChosen(valueAt(index))

    Connections {
        target: list.model
        ignoreUnknownSignals: true
        function onModelReset() { list.reselect() }
    }
    Timer {
        id: selectLater
        interval: 0
        onTriggered: list.currentIndex = list.indexOfValue(list.currentDevice)
    }
}
