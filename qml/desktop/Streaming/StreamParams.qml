import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The stream-parameter strip: five labelled figures.
Rectangle {
    objectName: "streaming.streamParams"
    color: Colors.backgroundStats
    radius: 4
    width: row.implicitWidth + 20
    height: 48

    component Figure: Column {
        property string caption
        property string value
        spacing: 2
        Common.Text { text: caption; font.pixelSize: 11; color: "#9B99AD" }
        Common.Text { text: value; font.pixelSize: 14; font.bold: true }
    }

    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18
        Figure {
            caption: GTexts.texts.get(GTexts.Txt_SP_Bitrate)
            value: Number(streamModel.streamParams_bitrate).toFixed(1) + " " + GTexts.texts.get(GTexts.Txt_SP_Mbps)
        }
        Figure { caption: GTexts.texts.get(GTexts.Txt_SP_StreamFPS); value: streamModel.streamParams_streamFPS }
        Figure { caption: GTexts.texts.get(GTexts.Txt_SP_DecodedFPS); value: streamModel.streamParams_decodeFPS }
        Figure {
            caption: GTexts.texts.get(GTexts.Txt_SP_Latency)
            value: streamModel.streamParams_latency + " " + GTexts.texts.get(GTexts.Txt_Global_ms)
        }
        Figure { caption: GTexts.texts.get(GTexts.Txt_Global_Codec); value: streamModel.codec }
    }
}
