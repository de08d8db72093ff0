#pragma once

#include <QPoint>
#include <QSize>
#include <QSizeF>

namespace Core::UI {

// Where the picture goes in the window, in device pixels with the origin at the bottom
// left: stretched over the parent item, or letterboxed into it keeping its aspect ratio
// and centred between the title bar and the streaming page's shortcut bar.
class ViewportFit
{
public:
    // Outside full screen, in points.
    static constexpr int cBottomMargin = 30; // the shortcut bar
    static constexpr int cTopMargin = 27;    // the window's title bar

    struct Input
    {
        bool keepAspect = false;
        qreal dpr = 1.0;
        bool fullScreen = false;
        QSizeF parent; // points
        QSize window;  // points
        QSize picture; // visible size; empty without one
    };
    struct Result
    {
        QSize viewport{-1, -1};
        QPoint pos;
        bool resizeItem = false; // the item takes itemSize (points)
        QSizeF itemSize;
    };

    static Result compute(const Input& in);
};

} // namespace Core::UI
