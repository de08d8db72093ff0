/*
 * Hides and shows the cursor through Qt's application-wide stack of override cursors. A hide
 * pushes a blank cursor and a show pops the top entry, so calls nest; isHidden looks at the top
 * entry alone.
 */
#include "platform/mac/os/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace Platform::Mac::Os {

namespace {

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

bool Cursor::hide()
{
    if (!haveGui())
        return false;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    return true;
}

bool Cursor::show()
{
    if (!haveGui() || !QGuiApplication::overrideCursor())
        return false;
    QGuiApplication::restoreOverrideCursor();
    return true;
}

bool Cursor::isHidden()
{
    return haveGui() && QGuiApplication::overrideCursor() &&
           QGuiApplication::overrideCursor()->shape() == Qt::BlankCursor;
}

} // namespace Platform::Mac::Os
