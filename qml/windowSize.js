.pragma library

// The window's size after the splash, from the screen's width in logical pixels and its
// pixel ratio.
function defaultSize(screenWidth, pixelRatio) {
    if (pixelRatio >= 2) {
        if (screenWidth <= 1500)
            return { width: 1300, height: 750 }
        if (screenWidth <= 2000)
            return { width: 1400, height: 800 }
        return { width: 1920, height: 1080 }
    }
    if (screenWidth <= 1366)
        return { width: 1200, height: 600 }
    return { width: 1366, height: 768 }
}

// The screen (of a list with virtualX, virtualY, width and height) that holds a point, or null.
function screenAt(screens, x, y) {
    for (var i = 0; i < screens.length; ++i) {
        var s = screens[i]
        if (x >= s.virtualX && x < s.virtualX + s.width && y >= s.virtualY && y < s.virtualY + s.height)
            return s
    }
    return null
}
