import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors
import "." as Home

// One game card: the picture, its state label and, under the mouse, play and the library
// button; with the pad, the hints of its buttons instead. The page decides what the signals
// mean.
Item {
    id: card

    property int pk: 0
    property string name: ""
    property string icon: ""
    property string platformIcon: ""
    property bool paid: true
    property bool installed: false
    property bool maintenance: false
    property bool unavailable: false
    property bool underEula: false
    property bool isMyGame: false
    property string storePromo: ""
    property string publisher: ""
    property string descriptionUrl: ""
    property bool showButtons: true
    property int index: 0
    property bool navFocus: false
    readonly property bool padFocused: navFocus && cppUIModel.controllerUsed === true

    signal clicked
    signal addClicked
    signal removeClicked
    signal playClicked
    signal linkClicked(string link)

    function _t(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }

    width: 195
    height: 195 + 40

    readonly property bool hovered: hover.hovered

    Rectangle {
        id: frame
        objectName: "home.gameCard.frame" + card.index
        width: 195
        height: 195
        radius: 10
        // Under a picture the frame is not seen: it is not drawn.
        color: picture.status === Image.Ready ? "transparent" : Colors.colorInput
        scale: card.hovered || card.padFocused ? 1.13 : 1.0
        Behavior on scale { NumberAnimation { duration: 150 } }
        HoverHandler { id: hover }

        Image {
            id: picture
            anchors.fill: parent
            source: card.underEula ? "" : card.icon
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 195
            sourceSize.height: 195
            // Drawn one to one unless the card is scaled: filtering then costs and changes nothing.
            smooth: frame.scale !== 1.0
        }
        // Made only for a card under its licence: scrolling makes and binds every card's parts.
        Loader {
            active: card.underEula
            visible: active
            anchors.centerIn: parent
            width: parent.width - 20
            sourceComponent: Column {
                spacing: 6
                Image { source: "qrc:/img/eula.svg"; width: 40; height: 40; anchors.horizontalCenter: parent.horizontalCenter }
                Text { width: parent.width; text: card.name; textFormat: Text.PlainText; color: "white"; wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter }
                Text { width: parent.width; text: card.publisher; textFormat: Text.PlainText; color: Colors.colorSubColor; horizontalAlignment: Text.AlignHCenter }
                Text {
                    width: parent.width
                    visible: card.descriptionUrl !== ""
                    text: card._t(GTexts.Txt_Game_OfficialGamePage)
                    color: Colors.colorAccent
                    font.underline: true
                    horizontalAlignment: Text.AlignHCenter
                    MouseArea { anchors.fill: parent; onClicked: card.linkClicked(card.descriptionUrl) }
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            visible: card.maintenance || card.unavailable
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 1.0; color: card.unavailable ? "#CCFF3E3E" : "#CCFDA018" }
            }
        }
        Common.PlatformIco {
            objectName: "home.gameCard.platformIcon" + card.index
            x: 8
            y: 8
            iconWidth: 18
            iconHeight: 18
            scaled: frame.scale !== 1.0
            iconSource: card.platformIcon
            visible: card.platformIcon !== ""
        }
        Loader {
            active: card.storePromo !== ""
            visible: active && !card.hovered
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: 8
            sourceComponent: Row {
                spacing: 4
                Image { source: "qrc:/img/sale.svg"; width: 16; height: 16 }
                Text {
                    color: "white"
                    font.bold: true
                    font.pixelSize: 12
                    // Rasterised glyphs at rest; scaled with the frame, distance fields stay sharp.
                    renderType: frame.scale === 1.0 ? Text.NativeRendering : Text.QtRendering
                    text: card.storePromo === "onsale" ? card._t(GTexts.Txt_Game_OnSale).toUpperCase()
                        : card.storePromo === "freeweekend" ? card._t(GTexts.Txt_Game_FreeWeekend).toUpperCase()
                        : card.storePromo === "nowfree" ? "-100%" : ""
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: card.clicked()
        }
        // The buttons under the mouse, made for the card it is over.
        Loader {
            active: card.hovered && card.showButtons
            visible: active
            anchors.centerIn: parent
            sourceComponent: Column {
                spacing: 8
                Text {
                    visible: card.maintenance || card.unavailable
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: "white"
                    font.bold: true
                    text: card.unavailable ? card._t(GTexts.Txt_Global_CurrentlyUnavailable)
                                           : card._t(GTexts.Txt_Global_UnderMaintenance)
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Rectangle {
                        objectName: "home.gameCard.play" + card.index
                        visible: !card.maintenance && !card.unavailable
                        width: 110
                        height: 36
                        radius: 6
                        color: play.containsMouse ? Colors.colorAccentHigh : Colors.colorAccent
                        Text {
                            anchors.centerIn: parent
                            color: "white"
                            font.bold: true
                            font.pixelSize: 12
                            text: card.underEula ? card._t(GTexts.Txt_Global_InstallAndPlay)
                                                 : card._t(GTexts.Txt_Global_Play).toUpperCase()
                        }
                        MouseArea { id: play; anchors.fill: parent; hoverEnabled: true; onClicked: card.playClicked() }
                    }
                    Rectangle {
                        objectName: "home.gameCard.library" + card.index
                        width: 36
                        height: 36
                        radius: 6
                        color: Colors.colorNavigation
                        Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 20; text: card.installed ? "\u2212" : "+" }
                        MouseArea {
                            id: library
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: card.installed ? card.removeClicked() : card.addClicked()
                        }
                    }
                }
            }
        }
    }
    // The pad's frame and the hints of its buttons, made only for the focused card: a grid
    // holds hundreds.
    Loader {
        objectName: "home.gameCard.hints" + card.index
        active: card.padFocused
        visible: active
        anchors.fill: frame
        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                scale: frame.scale
                radius: 10
                color: "transparent"
                border.width: 2
                border.color: "white"
            }
            Column {
                anchors.centerIn: parent
                spacing: 6
                Home.ControllerButton {
                    iconSource: "qrc:/img/controller/buttonY.svg"
                    text: (card.installed ? "\u2212" : "+") + "  " + card._t(GTexts.Txt_Main_MyGames)
                }
                Home.ControllerButton {
                    iconSource: "qrc:/img/controller/buttonX.svg"
                    text: card._t(GTexts.Txt_Game_MoreInfo)
                }
                Home.ControllerButton {
                    visible: !card.maintenance && !card.unavailable
                    iconSource: "qrc:/img/controller/buttonA.svg"
                    text: card._t(GTexts.Txt_Global_Play)
                }
            }
        }
    }
    // The game's name, then its state, in the 40 pixels under the picture. They never scale:
    // rasterised glyphs draw them, where distance-field glyphs would cost a shader per pixel
    // in every frame of a scroll.
    Text {
        id: title
        objectName: "home.gameCard.name" + card.index
        anchors.top: frame.bottom
        anchors.topMargin: 5
        width: parent.width
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: Colors.colorTextMainWhite
        font.pixelSize: 14
        font.weight: Font.Medium
        renderType: Text.NativeRendering
        text: card.name
    }
    Text {
        anchors.top: title.bottom
        anchors.topMargin: 1
        width: parent.width
        elide: Text.ElideRight
        color: Colors.colorSubColor
        font.pixelSize: 12
        renderType: Text.NativeRendering
        text: card.installed && !card.isMyGame ? card._t(GTexts.Txt_Global_Installed)
            : !card.paid ? card._t(GTexts.Txt_Global_Free).toUpperCase()
            : card._t(GTexts.Txt_Global_LicenseRequired)
    }
}
