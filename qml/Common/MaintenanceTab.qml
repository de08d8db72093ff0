import QtQuick 2.15
import GTexts 1.0

// A game under maintenance.
StateTab {
    objectName: "maintenanceTab"
    text: GTexts.texts ? GTexts.get(GTexts.Txt_Global_UnderMaintenance) : ""
    iconSource: "qrc:/img/maintenance.svg"
}
