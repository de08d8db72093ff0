import QtQuick 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The first-run questions: crash-report consent and the latest application, each a step
// while it is still open. The answers reach the dialog queue together after the last step.
Rectangle {
    id: firstRun
    objectName: "firstRunDialog"

    readonly property bool shown: cppUIModel.initialSettingsDlgVisible && gHelper.splashShown
                                  && theUser.pageSpinnerVisible === 0
    readonly property bool consentNeeded: !cppUIModel.consentShown
    readonly property bool latestNeeded: !cppUIModel.latestAppShown && cppUIModel.latestUpdatePossible
    readonly property int stepCount: (consentNeeded ? 1 : 0) + (latestNeeded ? 1 : 0)
    property var steps: []
    property int current: 0
    property bool consentSkipped: false
    property bool latestSkipped: false

    readonly property var _consentStep: ({
        "icon": "qrc:/img/dialogs/crash_reports.svg", "title": GTexts.Txt_User_ShareCrashes,
        "message": GTexts.Txt_Crashes_ThisDataIsCritical, "note": GTexts.Txt_Crashes_ThisSettingCanBeChanged,
        "right": GTexts.Txt_Global_Allow, "consent": true })
    readonly property var _latestStep: ({
        "icon": "qrc:/img/dialogs/latest_app.svg", "title": GTexts.Txt_LatestApp_Try,
        "message": GTexts.Txt_LatestApp_HelpUsImprove, "note": GTexts.Txt_LatestApp_RevertSettings,
        "right": GTexts.Txt_Global_Upgrade, "consent": false })
    readonly property var _step: current < steps.length ? steps[current] : _consentStep

    color: Colors.colorBlack50
    visible: shown

    onStepCountChanged: _rebuild()
    Component.onCompleted: _rebuild()

    function _rebuild() {
        var list = []
        if (consentNeeded)
            list.push(_consentStep)
        if (latestNeeded)
            list.push(_latestStep)
        steps = list
        current = 0
        consentSkipped = false
        latestSkipped = false
    }
    function skip() {
        if (consentNeeded && current === 0)
            consentSkipped = true
        else if (latestNeeded)
            latestSkipped = true
        _goOn()
    }
    function accept() {
        _goOn()
    }
    function _goOn() {
        if (current + 1 < steps.length) {
            ++current
            return
        }
        // The answers change the model, which would rebuild the steps under us: read first.
        var consentOpen = consentNeeded
        var latestOpen = !cppUIModel.latestAppShown && !cppUIModel.isLatestApp && cppUIModel.latestUpdatePossible
        var skippedConsent = consentSkipped
        var skippedLatest = latestSkipped
        if (consentOpen) {
            if (skippedConsent)
                modalsCtrl.sharedSkipClicked()
            else
                modalsCtrl.sharedAllowClicked()
        }
        if (latestOpen) {
            if (skippedLatest)
                modalsCtrl.latestAppSkipClicked()
            else
                modalsCtrl.latestAppUpgradeClicked()
        }
        modalsCtrl.dialogClosed()
    }
    // A answers as the right button, B skips.
    function controllerPress(button) {
        if (button === 0)
            accept()
        else if (button === 1)
            skip()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Common.MultiStepDialog {
        id: dialog
        objectName: "firstRunDialog.step"
        anchors.centerIn: parent
        width: 420
        direction: -1
        backEnabled: false
        customIcon: true
        customIconSource: firstRun._step.icon
        title: GTexts.texts.get(firstRun._step.title)
        message: GTexts.texts.get(firstRun._step.message)
        additionalText: GTexts.texts.get(firstRun._step.note)
        titlePixsize: 30
        currentStep: firstRun.current
        totalSteps: firstRun.steps.length
        leftBtnText: GTexts.texts.get(GTexts.Txt_Global_Skip).toUpperCase()
        rightBtnText: GTexts.texts.get(firstRun._step.right).toUpperCase()
        onLeftBtnClicked: firstRun.skip()
        onRightBtnClicked: firstRun.accept()
    }
}
