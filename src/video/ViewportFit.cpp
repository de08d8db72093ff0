/*
 * Computes the item size and the GL viewport from the parent, window and picture sizes. Inputs in
 * points are scaled by dpr first, the fitting is done in device pixels, and the item size is
 * divided back into points.
 */
#include "video/ViewportFit.h"

#include <algorithm>
#include <cmath>

namespace Core::UI {

namespace {

// The largest size of the picture's aspect ratio inside wp x hp, rounded down.
QSizeF fit(int pw, int ph, qreal wp, qreal hp)
{
    // Room on both sides: scale up by the smaller ratio, so neither side overflows.
    if (wp > pw && hp >= ph) {
        const float s =
            std::min(static_cast<float>(hp) / static_cast<float>(ph), static_cast<float>(wp) / static_cast<float>(pw));
        return {std::floor(static_cast<float>(pw) * s), std::floor(static_cast<float>(ph) * s)};
    }
    const qreal a = static_cast<qreal>(pw) / ph;
    const bool taller = ph > hp;
    const bool wider = pw > wp;
    if (taller && !wider)
        return {std::floor(a * hp), hp};
    if (wider && !taller)
        return {wp, std::floor(wp / a)};
    // Both sides too large, or neither: take the full height if the matching width fits, else the
    // full width.
    if (std::floor(hp * a) <= wp)
        return {std::floor(hp * a), hp};
    return {wp, std::floor(wp / a)};
}

} // namespace

ViewportFit::Result ViewportFit::compute(const Input& in)
{
    Result r;
    const qreal bottom = in.fullScreen ? 0.0 : cBottomMargin * in.dpr;
    const qreal top = in.fullScreen ? 0.0 : cTopMargin * in.dpr;
    const qreal wp = in.parent.width() * in.dpr;
    const qreal hp = in.parent.height() * in.dpr;
    if (!in.keepAspect) {
        r.resizeItem = true;
        r.itemSize = in.parent;
        r.viewport = QSize(qRound(wp), qRound(hp));
        r.pos = QPoint(0, static_cast<int>(bottom));
        return r;
    }
    const int ww = qRound(in.window.width() * in.dpr);
    const int wh = qRound(in.window.height() * in.dpr);
    const int pw = in.picture.width();
    const int ph = in.picture.height();
    if (pw > 0 && ph > 0) {
        const QSizeF fitted = fit(pw, ph, wp, hp);
        int width = static_cast<int>(std::floor(fitted.width()));
        // The width is made even, so halving it for centring loses nothing.
        width -= width % 2;
        r.resizeItem = true;
        r.itemSize = QSizeF(width / in.dpr, fitted.height() / in.dpr);
        r.viewport = QSize(width, qRound(fitted.height()));
    }
    const int width = r.viewport.width();
    const int height = r.viewport.height();
    // With dpr 1, a 1000x800 window and a 1000x562 viewport, y is 400 - 281 + 15 - 13 = 121.
    // Without a picture the viewport stays -1x-1 and the item keeps its size.
    r.pos = QPoint(ww / 2 - width / 2, wh / 2 - height / 2 + static_cast<int>(bottom / 2) - static_cast<int>(top / 2));
    return r;
}

} // namespace Core::UI
