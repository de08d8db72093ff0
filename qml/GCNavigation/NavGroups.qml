import QtQuick 2.15

// Declares a page's navigation groups in order; they join the page when complete.
Item {
    property var page: null
    default property list<Item> groups

    Component.onCompleted: {
        if (page)
            page.appendNavGroups(groups)
    }
}
