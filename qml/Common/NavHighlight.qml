import QtQuick 2.15

// The pad's frame around the item it lies in, drawn only while a pad is in use.
Rectangle {
    property bool on: false

    anchors.fill: parent
    anchors.margins: -4
    radius: 6
    color: "transparent"
    border.width: 1
    border.color: "white"
    visible: on && cppUIModel.controllerUsed === true
}
