/*
 * Checks the video's placement in its parent against a table of worked results. Each row is copied
 * into the input of one pure computation, and the viewport, its position and the item's new size
 * are compared with the row. Rows cover stretching, fitting with the aspect kept, window margins,
 * pixel ratios and the case without a picture.
 */
#include "video/ViewportFit.h"

#include <gtest/gtest.h>

using Core::UI::ViewportFit;

namespace {

TEST(ViewportFit, GeometryTable)
{
    struct Case
    {
        const char* what;
        bool keepAspect;
        // Parent and item sizes are in points, viewport and position in pixels: at dpr 2 a 640 x
        // 360 item has a 1280 x 720 viewport.
        qreal dpr;
        bool fullScreen;
        QSizeF parent;
        QSize window;
        QSize picture;
        QSize viewport;
        QPoint pos;
        bool resizeItem;
        QSizeF itemSize;
    };
    // Full-screen positions are half of what is left over: (1000 - 562) / 2 = 219. Windowed and
    // stretched, y is 30 points times dpr. Windowed and fitted, half the difference of the margins
    // is added: 3 pixels at dpr 2 turn 80 into 83, and 1.5 at dpr 1 turn 219 into 221. Stretching
    // needs no picture size; fitting without one gives an invalid viewport and the parent's
    // centre.
    const Case cases[] = {
        {"stretched, full screen",
         false,
         1,
         true,
         {1280, 720},
         {1280, 720},
         {1920, 1080},
         {1280, 720},
         {0, 0},
         true,
         {1280, 720}},
        {"stretched, windowed", false, 1, false, {1280, 720}, {1280, 720}, {}, {1280, 720}, {0, 30}, true, {1280, 720}},
        {"stretched, windowed, dpr 2",
         false,
         2,
         false,
         {640, 360},
         {640, 360},
         {},
         {1280, 720},
         {0, 60},
         true,
         {640, 360}},
        // 1920/1080 x 1000 = 1777 does not fit: the width does, with 562.5 rows rounded down.
        {"wide into a square",
         true,
         1,
         true,
         {1000, 1000},
         {1000, 1000},
         {1920, 1080},
         {1000, 562},
         {0, 219},
         true,
         {1000, 562}},
        {"wide into a square, windowed",
         true,
         1,
         false,
         {1000, 1000},
         {1000, 1000},
         {1920, 1080},
         {1000, 562},
         {0, 221},
         true,
         {1000, 562}},
        {"scaled up by the smaller factor",
         true,
         1,
         true,
         {2560, 1600},
         {2560, 1600},
         {1280, 720},
         {2560, 1440},
         {0, 80},
         true,
         {2560, 1440}},
        {"odd width rounded down to even",
         true,
         1,
         true,
         {1001, 1000},
         {1001, 1000},
         {1001, 500},
         {1000, 500},
         {0, 250},
         true,
         {1000, 500}},
        {"taller and narrower",
         true,
         1,
         true,
         {1000, 1000},
         {1000, 1000},
         {500, 2000},
         {250, 1000},
         {375, 0},
         true,
         {250, 1000}},
        {"wider and lower",
         true,
         1,
         true,
         {1000, 1000},
         {1000, 1000},
         {2000, 500},
         {1000, 250},
         {0, 375},
         true,
         {1000, 250}},
        {"portrait, both larger",
         true,
         1,
         true,
         {1000, 1000},
         {1000, 1000},
         {1080, 1920},
         {562, 1000},
         {219, 0},
         true,
         {562, 1000}},
        // 30 and 27 points of margin at dpr 2: centred 3 pixels up.
        {"windowed, dpr 2",
         true,
         2,
         false,
         {1280, 800},
         {1280, 800},
         {1280, 720},
         {2560, 1440},
         {0, 83},
         true,
         {1280, 720}},
        {"no picture", true, 1, true, {1000, 1000}, {1000, 1000}, {}, {-1, -1}, {500, 500}, false, {}},
    };
    for (const Case& c : cases) {
        ViewportFit::Input in;
        in.keepAspect = c.keepAspect;
        in.dpr = c.dpr;
        in.fullScreen = c.fullScreen;
        in.parent = c.parent;
        in.window = c.window;
        in.picture = c.picture;
        const ViewportFit::Result r = ViewportFit::compute(in);
        EXPECT_EQ(r.viewport, c.viewport) << c.what;
        EXPECT_EQ(r.pos, c.pos) << c.what;
        EXPECT_EQ(r.resizeItem, c.resizeItem) << c.what;
        // Without a resize the item's size has no meaning, so the row without a picture leaves it
        // open.
        if (c.resizeItem) {
            EXPECT_EQ(r.itemSize, c.itemSize) << c.what;
        }
    }
}

} // namespace
