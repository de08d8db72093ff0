import QtQuick 2.15
import QtGraphicalEffects 1.15

// Where the page controller shows the pages, one at a time. While the generic dialog, the
// first-run dialog or the game queue covers them, the pages are drawn blurred from one picture,
// made again only when a page really changes under it, so the dialog's own frames (its
// animation, its buttons) draw nothing of them anew; and they keep no keyboard focus, so
// nothing under the dialog blinks. The focus comes back to the page when the dialog goes.
FocusScope {
    id: host

    readonly property bool covered: cppUIModel.customDialogVisible || cppUIModel.initialSettingsDlgVisible
                                    || queueModel.gameQueueVisible

    focus: true
    onCoveredChanged: focus = !covered
    // A page that appears under the dialog takes the focus for its first field: it goes again.
    onFocusChanged: if (covered && focus) focus = false
    Component.onCompleted: focus = !covered

    layer.enabled: covered
    layer.effect: FastBlur {
        radius: 32
        cached: true
    }
}
