#include "events/CursorCommander.h"

#include "platform/IPlatform.h"

#include <QGuiApplication>

Q_LOGGING_CATEGORY(cursorCommander, "CursorCommander")

namespace Core::Events {

CursorCommander::CursorCommander(Platform::IPlatform* platform, QObject* parent)
    : QObject(parent),
      _platform(platform)
{
}

bool CursorCommander::isCursorClipped() const
{
    return _platform->isCursorClipped();
}

void CursorCommander::setCursorClipping(bool clip)
{
    qCDebug(cursorCommander) << "Set clipping to:" << (clip ? "true" : "false");
    _platform->clipVisibleCursor(clip, false);
}

void CursorCommander::rememberCursorClipping()
{
    _rememberedClipping = isCursorClipped();
    qCDebug(cursorCommander) << "Remember clipping:" << (_rememberedClipping ? "true" : "false");
}

void CursorCommander::restoreCursorClipping()
{
    setCursorClipping(_rememberedClipping);
}

void CursorCommander::shutdown()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace Core::Events
