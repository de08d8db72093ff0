import QtQuick 2.15
import "." as Common
import "Colors.js" as Colors

// The caption over an input field: the error colour on a fault, the accent while the field
// has the focus, the subdued text colour otherwise.
Common.Text {
    id: label

    property bool hasError: false
    property bool focused: false

    color: hasError ? Colors.colorError : focused ? Colors.colorAccent : Colors.colorTextSubtext
    font.pixelSize: 12
}
