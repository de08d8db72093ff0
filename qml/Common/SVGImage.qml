import QtQuick 2.15

// A vector image rendered at four times its size, so it stays sharp when scaled; one shown
// only at its own size is rendered at that size, and stays in the texture atlas.
Image {
    property real divider: status === Image.Ready && implicitHeight > 0 ? implicitWidth / implicitHeight : 2.5
    property bool scaled: true

    sourceSize.width: scaled ? width * 4 : width
    sourceSize.height: scaled ? height * 4 : height
    fillMode: Image.PreserveAspectFit
    smooth: scaled
    mipmap: scaled
}
