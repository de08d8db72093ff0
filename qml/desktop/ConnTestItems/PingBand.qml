import QtQuick 2.15

// A ping's bar: green over the first half of the track, orange beyond it.
Item {
    id: band

    property real value: 0

    height: 12

    readonly property real half: width / 2
    readonly property real greenPart: Math.min(value, 0.5) * 2
    readonly property real orangePart: Math.max(value - 0.5, 0) * 2

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#1AFFFFFF"
    }
    Rectangle {
        objectName: "pingband.green"
        x: 0
        width: band.half * band.greenPart
        height: parent.height
        radius: height / 2
        visible: band.value > 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#16C75E" }
            GradientStop {
                position: band.value < 0.33 ? 1.0 : 0.5
                color: band.value < 0.17 ? "#16C75E" : "#1DCEB5"
            }
            GradientStop {
                position: 1
                color: band.value < 0.17 ? "#16C75E" : band.value < 0.33 ? "#1DCEB5" : "#2096D9"
            }
        }
    }
    Rectangle {
        objectName: "pingband.orange"
        x: band.half - height / 2
        width: band.half * band.orangePart + height / 2
        height: parent.height
        radius: height / 2
        visible: band.value > 0.5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#FFAE00" }
            GradientStop {
                position: band.value < 0.83 ? 1.0 : 0.5
                color: band.value < 0.67 ? "#FFAE00" : "#FF4D00"
            }
            GradientStop {
                position: 1
                color: band.value < 0.67 ? "#FFAE00" : band.value < 0.83 ? "#FF4D00" : "#FF3E3E"
            }
        }
    }
}
