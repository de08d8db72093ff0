import QtQuick 2.15

// A vector image rendered at four times its size, so it stays sharp when scaled.
Image {
    property real divider: status === Image.Ready && implicitHeight > 0 ? implicitWidth / implicitHeight : 2.5

    sourceSize.width: width * 4
    sourceSize.height: height * 4
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
}
