#pragma once

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace TestEnv {

// What a person would see wrong in a window, read from the QML items' geometry under `root`:
// a text cut by its own box, by a clipping item or by the window, or leaving the panel it
// sits on; markup shown as plain text; two texts, or two controls, partly over each other.
// One line per fault, naming the items. Hidden and fully transparent items do not count,
// nor what a scrolling view has scrolled out of sight.
class LayoutCheck
{
public:
    static QStringList faults(QQuickItem* root)
    {
        LayoutCheck check(root);
        check._walk(root);
        check._compare();
        return check._faults;
    }

private:
    struct Shown
    {
        QQuickItem* item;
        QRectF rect;
    };

    explicit LayoutCheck(QQuickItem* root)
        : _window(root && root->window() ? QRectF(QPointF(), root->window()->size()) : QRectF())
    {
    }

    // Shown at all; an item of no size may still hold what is.
    static bool seen(const QQuickItem* item)
    {
        qreal opacity = 1;
        for (const QQuickItem* at = item; at; at = at->parentItem())
            opacity *= at->opacity();
        return item->isVisible() && opacity > 0.01;
    }
    static bool sized(const QQuickItem* item) { return item->width() > 0 && item->height() > 0; }
    static bool isText(const QQuickItem* item) { return item->inherits("QQuickText"); }
    static bool isControl(const QQuickItem* item)
    {
        return item->inherits("QQuickMouseArea") || item->inherits("QQuickTextInput") ||
               item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox") ||
               item->inherits("QQuickTextField");
    }
    static bool within(const QRectF& inner, const QRectF& outer)
    {
        return inner.left() >= outer.left() - 1 && inner.right() <= outer.right() + 1 &&
               inner.top() >= outer.top() - 1 && inner.bottom() <= outer.bottom() + 1;
    }
    static bool withinAcross(const QRectF& inner, const QRectF& outer)
    {
        return inner.left() >= outer.left() - 1 && inner.right() <= outer.right() + 1;
    }
    static bool overlap(const QRectF& a, const QRectF& b)
    {
        const QRectF common = a.intersected(b);
        return common.width() > 2 && common.height() > 2;
    }
    static bool isAncestor(const QQuickItem* ancestor, const QQuickItem* item)
    {
        for (const QQuickItem* at = item ? item->parentItem() : nullptr; at; at = at->parentItem())
            if (at == ancestor)
                return true;
        return false;
    }
    static QString describe(const QQuickItem* item, const QRectF& rect)
    {
        QString name = item->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(item->metaObject()->className());
        const QString text = item->property("text").toString().left(40);
        return QStringLiteral("%1%2 at %3,%4 %5x%6")
            .arg(name, text.isEmpty() ? QString() : QStringLiteral(" \"") + text + QLatin1Char('"'))
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
    }
    // Where the glyphs are, after the text's alignment in its box.
    static QRectF glyphs(const QQuickItem* text)
    {
        const qreal width = text->property("contentWidth").toReal();
        const qreal height = text->property("contentHeight").toReal();
        const int across = text->property("effectiveHorizontalAlignment").toInt();
        const int down = text->property("verticalAlignment").toInt();
        const qreal x = across & Qt::AlignRight     ? text->width() - width
                        : across & Qt::AlignHCenter ? (text->width() - width) / 2
                                                    : 0;
        const qreal y = down & Qt::AlignBottom    ? text->height() - height
                        : down & Qt::AlignVCenter ? (text->height() - height) / 2
                                                  : 0;
        return text->mapRectToScene(QRectF(x, y, width, height));
    }
    // A panel is a painted, rounded card smaller than the window: what sits on it stays on it.
    static bool isPanel(const QQuickItem* item, const QRectF& window)
    {
        if (!item->inherits("QQuickRectangle") || item->property("radius").toReal() < 4 || item->width() < 24 ||
            item->height() < 24)
            return false;
        const QColor colour = item->property("color").value<QColor>();
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return colour.alpha() > 0 && rect.width() * rect.height() < window.width() * window.height() / 2;
    }

    void _walk(QQuickItem* item)
    {
        if (!item || !seen(item))
            return;
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (isText(item) && !item->property("text").toString().isEmpty())
            _checkText(item);
        else if (isControl(item) && item->isEnabled() && sized(item) &&
                 rect.width() * rect.height() < _window.width() * _window.height() / 4 && _inSight(item, rect)) {
            _checkHolders(item, rect, describe(item, rect));
            _controls.push_back({item, _shownPart(item, rect)});
        }
        for (QQuickItem* child : item->childItems())
            _walk(child);
    }

    // The part of it that is shown: inside the window and what clips it.
    QRectF _shownPart(const QQuickItem* item, QRectF rect) const
    {
        rect = rect.intersected(_window);
        for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem())
            if ((at->clip() || at->inherits("QQuickFlickable")) && sized(at))
                rect = rect.intersected(at->mapRectToScene(QRectF(0, 0, at->width(), at->height())));
        return rect;
    }
    // Not scrolled away, and not wholly outside what clips it (then it is not shown at all).
    bool _inSight(const QQuickItem* item, const QRectF& rect) const
    {
        if (!rect.intersects(_window))
            return false;
        for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
            if ((!at->clip() && !at->inherits("QQuickFlickable")) || !sized(at))
                continue;
            const QRectF box = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            if (!rect.intersects(box))
                return false;
        }
        return true;
    }

    void _checkText(QQuickItem* text)
    {
        const QRectF painted = glyphs(text);
        if (!_inSight(text, painted))
            return;
        const QString shown = text->property("text").toString();
        const QString name = describe(text, painted);
        const bool elides = text->property("elide").toInt() != 0;
        const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        if (!elides && !within(painted, box))
            _faults << QStringLiteral("overflows its box: ") + name;
        if (text->property("truncated").toBool() && !elides)
            _faults << QStringLiteral("cut short: ") + name;
        if (text->property("textFormat").toInt() == 0 &&
            (shown.contains(QLatin1String("<br")) || shown.contains(QLatin1String("</")) ||
             shown.contains(QLatin1String("<font"))))
            _faults << QStringLiteral("markup shown as text: ") + name;
        _checkHolders(text, painted, name);
        _texts.push_back({text, _shownPart(text, painted)});
    }

    // The window, what clips it and the panel it sits on hold all of it; a scrolling view
    // holds it across (down is where it scrolls).
    void _checkHolders(const QQuickItem* item, const QRectF& rect, const QString& name)
    {
        bool inView = false;
        for (const QQuickItem* at = item->parentItem(); at && !inView; at = at->parentItem())
            inView = at->inherits("QQuickFlickable");
        if (inView ? !withinAcross(rect, _window) : !within(rect, _window))
            _faults << QStringLiteral("outside the window: ") + name;
        bool scrolling = false;
        for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
            const QRectF outer = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            if (at->inherits("QQuickFlickable")) {
                if (!withinAcross(rect, outer))
                    _faults << QStringLiteral("cut by its view: ") + name;
                scrolling = true;
                continue;
            }
            if (scrolling)
                continue;
            // A column given its width holds what it lines up: wider is cut or covered.
            if ((at->inherits("QQuickColumn") || at->inherits("QQuickFlow") || at->inherits("QQuickGrid")) &&
                sized(at) && !withinAcross(rect, outer))
                _faults << QStringLiteral("wider than its column ") + describe(at, outer) + QStringLiteral(": ") + name;
            if (at->clip() && sized(at) && !within(rect, outer))
                _faults << QStringLiteral("clipped by ") + describe(at, outer) + QStringLiteral(": ") + name;
            else if (isPanel(at, _window) && !within(rect, outer))
                _faults << QStringLiteral("leaves its panel ") + describe(at, outer) + QStringLiteral(": ") + name;
        }
    }

    void _compare()
    {
        const auto pairs = [this](const std::vector<Shown>& list, const QString& what) {
            for (std::size_t i = 0; i < list.size(); ++i)
                for (std::size_t j = i + 1; j < list.size(); ++j) {
                    const Shown& a = list[i];
                    const Shown& b = list[j];
                    if (isAncestor(a.item, b.item) || isAncestor(b.item, a.item) || !overlap(a.rect, b.rect))
                        continue;
                    // A button on a clickable card lies wholly inside it, by design.
                    if (what != QLatin1String("texts") && (within(a.rect, b.rect) || within(b.rect, a.rect)))
                        continue;
                    _faults << what + QStringLiteral(" over each other: ") + describe(a.item, a.rect) +
                                   QStringLiteral(" / ") + describe(b.item, b.rect);
                }
        };
        pairs(_texts, QStringLiteral("texts"));
        pairs(_controls, QStringLiteral("controls"));
    }

    QRectF _window;
    std::vector<Shown> _texts;
    std::vector<Shown> _controls;
    QStringList _faults;
};

} // namespace TestEnv
