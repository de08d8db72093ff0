.pragma library

// The launchers we have pictures of under qrc:/img/platforms/ (qml/pvl2_common.qrc).
var ours = ["steam", "epic", "gog", "origin", "uplay", "battlenet", "rockstar"]
var prefix = "qrc:/img/platforms/"

// The store names a launcher's picture ".png"; ours are vector pictures, and a launcher we
// have none of shows the default one. Other addresses stay as they are.
function picture(source) {
    if (source.indexOf(prefix) !== 0)
        return source
    var name = source.substring(prefix.length).replace(/\.(png|svg)$/, "")
    return prefix + (ours.indexOf(name) >= 0 ? name : "default") + ".svg"
}
