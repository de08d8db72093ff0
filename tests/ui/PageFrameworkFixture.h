/*
 * Builds the page framework from a controller, a page manager and the real page controller, with
 * small page files in place of the real pages. SetUp() writes those files, a test may replace some
 * with write(), and start() then builds the engine and the objects in it, so replacements must
 * come before start(). The fixture is also the manager's client: onPMLoaded() raises loaded, and
 * tests wait for that before they touch a page.
 */
#pragma once

#include "controller/ControllerFixture.h"

#include "base/Conf.h"
#include "ui/IPageManagerClient.h"
#include "ui/ModalDialogs.h"
#include "ui/Page.h"
#include "ui/PageManager.h"
#include "view/NavigationQml.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

// The page manager with the window's own page controller in a real QML engine; the pages'
// QML files are written into a folder of the test, each deriving from the real Page.qml.
class PageFrameworkFixture : public ControllerFixture, public VtrlUI::IPageManagerClient
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // SetUp() runs for each test, but the QML types need registering just once per process.
        static bool registered = false;
        if (!registered) {
            VtrlUI::Navigation::registerQmlTypes();
            registered = true;
        }
        ASSERT_TRUE(folder.isValid());
        for (const char* file : {"login.qml", "home.qml", "streaming_Mac.qml", "game.qml", "contest.qml", "user.qml",
                                 "noconnect.qml", "terminate.qml", "maintenance.qml"})
            write(file, plainPage(file));
    }

    void TearDown() override
    {
        // The QML items go first, since they refer to the manager through the context; the manager
        // goes before the dialogs it was given, and the engine last.
        host.reset();
        controllerItem.reset();
        pages.reset();
        dialogs.reset();
        engine.reset();
    }

    static QByteArray plainPage(const char* name)
    {
        // The object name is the file name, for example "home.qml".
        return QByteArray("import QtQuick 2.15\nimport \"qrc:/desktop\" as D\nD.Page { objectName: \"") + name +
               "\" }\n";
    }
    void write(const char* file, const QByteArray& text)
    {
        QFile out(folder.filePath(QString::fromLatin1(file)));
        // Truncating lets a test replace a page that SetUp() has already written.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }

    // Builds the page host and the page controller; the pages are made on the next turn of
    // the event loop, as in the window.
    void start()
    {
        // A test may call start() more than once; an old count would end its wait at once.
        loaded = 0;
        engine = std::make_unique<QQmlEngine>();
        dialogs = std::make_unique<VtrlUI::ModalDialogs>(controller.get());
        pages = std::make_unique<VtrlUI::PageManager>(&conf, controller.get(), platform, dialogs.get());
        // Set before the page controller exists, so the end of the loading cannot be missed.
        pages->setPMClient(this);
        // The QML finds these objects by name while it is being created, so they must be in the
        // context first.
        engine->rootContext()->setContextProperty(QStringLiteral("cppPageMgr"), pages.get());
        engine->rootContext()->setContextProperty(QStringLiteral("cppConf"), &conf);
        QQmlComponent hostComponent(engine.get());
        hostComponent.setData("import QtQuick 2.15\nItem { width: 1280; height: 720 }", QUrl());
        host.reset(qobject_cast<QQuickItem*>(hostComponent.create()));
        ASSERT_NE(host, nullptr);
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/desktop/PageController.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        const QString prefix = QUrl::fromLocalFile(folder.path() + QLatin1Char('/')).toString();
        // Initial properties are set before the component completes, so its completion code
        // already sees the host and the folder.
        controllerItem.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("pageTarget"), QVariant::fromValue<QObject*>(host.get())},
             {QStringLiteral("platformPrefix"), prefix}})));
        ASSERT_NE(controllerItem, nullptr);
    }

    void onPMLoaded() override { ++loaded; }
    void onPageLoaded(VtrlUI::PageID) override {}

    // Null when the id has no page, and also when the page's QML could not be built.
    QQuickItem* item(VtrlUI::PageID id) const
    {
        VtrlUI::Page* page = pages->page(id);
        return page ? page->qmlPage() : nullptr;
    }

    // The ids that have a page, nine in all. The tests loop over this list to check the pages that
    // are not current, so a new page has to be added here as well as to the files in SetUp().
    static inline const std::vector<VtrlUI::PageID> cAll = {
        VtrlUI::Login, VtrlUI::Home,         VtrlUI::Streaming, VtrlUI::Game,        VtrlUI::ConTest,
        VtrlUI::User,  VtrlUI::NoConnection, VtrlUI::Terminate, VtrlUI::Maintenance,
    };

    Global::Conf conf;
    QTemporaryDir folder;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<VtrlUI::ModalDialogs> dialogs;
    std::unique_ptr<VtrlUI::PageManager> pages;
    std::unique_ptr<QQuickItem> host;
    std::unique_ptr<QQuickItem> controllerItem;
    // Counts the calls instead of keeping a flag, so a second announcement shows up as 2.
    int loaded = 0;
};
