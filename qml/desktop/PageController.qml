import QtQuick 2.15
import "pageController.js" as PCLogic

// The page manager's hands in the window: it builds the pages' items and shows and hides
// them in the page host.
Item {
    id: pageController

    property var cppPageCtrl: cppPageMgr
    property Item pageTarget: null
    property string platformPrefix: cppConf.qmlPrefix
    property var pImpl: null

    signal loaded
    signal allPagesLoaded

    function _initPage(page) {
        pImpl.initPage(page)
    }
    function _showPage(page) {
        pImpl.showPage(page)
    }
    function _hidePage(page) {
        pImpl.hidePage(page)
    }

    Component.onCompleted: {
        pImpl = new PCLogic.PageController(cppPageCtrl, pageTarget, platformPrefix)
        // After the start has handed the window to the controller and set every context
        // object the pages may use.
        Qt.callLater(function () { cppPageCtrl.initQmlController(pageController) })
    }
}
