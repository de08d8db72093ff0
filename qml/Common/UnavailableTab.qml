import QtQuick 2.15
import GTexts 1.0

// A game the service cannot run at the moment.
StateTab {
    objectName: "unavailableTab"
    text: GTexts.texts ? GTexts.get(GTexts.Txt_Global_CurrentlyUnavailable) : ""
    iconSource: "qrc:/img/unavail.svg"
}
