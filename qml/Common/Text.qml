import QtQuick 2.15 as QQ

// Text in the program's bundled font; plain unless a caller asks for markup.
QQ.Text {
    property bool useMedium: false

    font.family: "Inter"
    font.weight: useMedium ? QQ.Font.Medium : QQ.Font.Normal
    color: "#FFFFFF"
    textFormat: QQ.Text.PlainText
}
