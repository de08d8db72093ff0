import QtQuick 2.15
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The frame of one settings panel: a heading over its content.
Rectangle {
    id: panel

    property string heading
    default property alias content: body.data

    height: body.childrenRect.height + 90
    radius: 8
    color: Colors.backgroundSub

    Common.Text {
        x: 30
        y: 26
        text: panel.heading
        font.pixelSize: 18
        useMedium: true
    }
    Item {
        id: body
        x: 30
        y: 66
        width: panel.width - 60
    }
}
