// The page controller's logic: builds each page's QML item from its descriptor and moves
// items in and out of the page host.

function PageController(manager, target, prefix) {
    this.manager = manager
    this.target = target
    this.prefix = prefix
    // Components still loading: held here so the collector leaves them alone.
    this.pending = []
}

PageController.prototype._failed = function (page, text) {
    this.manager.pageFailed(page, text)
}

PageController.prototype._make = function (page, component, sync) {
    var name = page.descriptor.name
    // The page object first: the properties are set in this order, and hiding the item
    // already runs its handlers, which reach the page object.
    var item = component.createObject(null, { "cppPage": page, "visible": false, "z": 0 })
    if (item === null) {
        if (sync)
            console.warn("[ERROR] PageController.createPage() sync: failed to create qml page:", name,
                         component.errorString())
        else
            console.warn("[ERROR] PageController.createPage(): failed to create qml page: ", name)
        this._failed(page, component.errorString())
        return
    }
    page.qmlPage = item
    page.afterCreate()
}

PageController.prototype.initPage = function (page) {
    var descriptor = page.descriptor
    var path = descriptor.path
    if (path === undefined || path === null || path === "") {
        console.warn("[ERROR] PageController.initPage() name:", descriptor.name, path)
        this._failed(page, "the page has no QML file")
        return
    }
    var source = this.prefix + path
    if (descriptor.synchronous) {
        var now = Qt.createComponent(source)
        if (now.status === Component.Error) {
            console.warn("[ERROR] PageController.createPage() sync:", descriptor.name, now.errorString())
            this._failed(page, now.errorString())
            return
        }
        this._make(page, now, true)
        return
    }
    var self = this
    var later = Qt.createComponent(source, Component.Asynchronous)
    var settle = function () {
        if (later.status === Component.Loading)
            return false
        var index = self.pending.indexOf(later)
        if (index >= 0)
            self.pending.splice(index, 1)
        if (later.status === Component.Ready) {
            self._make(page, later, false)
        } else if (later.status === Component.Error) {
            console.warn("[ERROR] PageController.createPage(): ", later.errorString())
            self._failed(page, later.errorString())
        } else {
            console.warn("PageController.createPage(): status", later.status)
        }
        return true
    }
    if (!settle()) {
        this.pending.push(later)
        later.statusChanged.connect(settle)
    }
}

PageController.prototype.showPage = function (page) {
    var item = page.qmlPage
    if (!item) {
        console.warn("[WARN] PageController.showPage(): qmlPage not ready:", page.descriptor.name)
        return
    }
    item.parent = this.target
    item.show()
}

PageController.prototype.hidePage = function (page) {
    var item = page.qmlPage
    if (!item) {
        console.warn("[WARN] PageController.hidePage(): qmlPage not ready:", page.descriptor.name)
        return
    }
    item.hide()
    item.parent = null
}
