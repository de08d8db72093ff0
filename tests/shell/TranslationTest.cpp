#include "ShellFixture.h"
#include "common/Wait.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The main window's item of that name; null until it exists.
QQuickItem* windowItem(QWindow* window, const char* name)
{
    auto* quick = qobject_cast<QQuickWindow*>(window);
    QList<QQuickItem*> pending{quick ? quick->contentItem() : nullptr};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item)
            continue;
        if (item->objectName() == QLatin1String(name))
            return item;
        pending << item->childItems();
    }
    return nullptr;
}

// Each of the ten languages, switched at run time, reaches the text the main window shows:
// compiled into the bundle, loaded by name, and taken up by the QML bindings.
TEST_F(ShellTest, EveryLanguageReachesTheWindowAtRunTime)
{
    ASSERT_TRUE(TestEnv::waitUntil([&] { return windowItem(gui()->mainWindow(), "changelogTitle"); }, 20000));
    QQuickItem* title = windowItem(gui()->mainWindow(), "changelogTitle");
    struct Case
    {
        const char* language;
        QString shown;
    };
    const Case cases[] = {
        {"de", QStringLiteral("Was ist neu")},  {"es", QStringLiteral("Novedades")},
        {"fr", QStringLiteral("Nouveautés")},   {"it", QStringLiteral("Novità")},
        {"pt_BR", QStringLiteral("Novidades")}, {"ro", QStringLiteral("Noutăți")},
        {"ru", QStringLiteral("Что нового")},   {"sv", QStringLiteral("Nyheter")},
        {"uk", QStringLiteral("Що нового")},    {"en", QStringLiteral("What’s new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        gui()->changeTranslation(QString::fromLatin1(c.language));
        EXPECT_EQ(title->property("text").toString().toStdString(), c.shown.toStdString());
    }
}

} // namespace
