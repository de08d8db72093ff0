import QtQuick 2.15
import GTexts 1.0

// The store's promotion of a game; nothing for a promotion it does not name.
Row {
    id: badge

    property string storePromo: ""
    readonly property string label: {
        if (!GTexts.texts)
            return ""
        switch (storePromo) {
        case "onsale":
            return GTexts.texts.get(GTexts.Txt_Game_OnSale).toUpperCase()
        case "freeweekend":
            return GTexts.texts.get(GTexts.Txt_Game_FreeWeekend).toUpperCase()
        case "nowfree":
            return GTexts.texts.get(GTexts.Txt_Game_NowFree).toUpperCase()
        }
        return ""
    }

    visible: label !== ""
    spacing: 6

    SVGImage {
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        source: "qrc:/img/sale.svg"
    }
    Text {
        objectName: "promoBadge.text"
        anchors.verticalCenter: parent.verticalCenter
        text: badge.label
        color: "#A8D700"
        font.pixelSize: 12
        font.weight: Font.Medium
    }
}
