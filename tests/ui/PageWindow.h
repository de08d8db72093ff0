#pragma once

#include "common/LogCapture.h"
#include "common/Wait.h"
#include "ui/Page.h"
#include "ui/PageManager.h"
#include "ui/TERMController.h"
#include "view/SpeedtestModel.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>

#include <gtest/gtest.h>

#include <memory>

// The main window's page host and page controller in a window of their own: the page
// manager makes every page's object and QML item as in the client and shows the current
// page here. Context objects are set on context() before open(); the status pages' two get
// idle stand-ins unless a test sets its own.
class PageWindow
{
public:
    explicit PageWindow(VtrlUI::PageManager* pages)
        : _pages(pages),
          _term(pages, nullptr)
    {
        context()->setContextProperty(QStringLiteral("termCtrl"), &_term);
        context()->setContextProperty(QStringLiteral("speedtestModel"), &_speedtest);
    }

    // The items go before the engine that made them; the page objects stay the manager's.
    ~PageWindow()
    {
        for (int id = VtrlUI::Login; id <= VtrlUI::Maintenance; ++id) {
            if (VtrlUI::Page* page = _pages->page(static_cast<VtrlUI::PageID>(id)))
                delete page->qmlPage();
        }
        _root.reset();
    }

    QQmlContext* context() { return _engine.rootContext(); }

    // True once the window is exposed and every page has its item, made without a script
    // error. The overlay's QML goes over the pages, as the main window's dialogs do; the pages
    // are shown in an item of the host type.
    bool open(const QSize& size, const QByteArray& overlay = {}, const QByteArray& host = "Item")
    {
        TestEnv::LogCapture log({}, {QtWarningMsg});
        context()->setContextProperty(QStringLiteral("cppPageMgr"), _pages);
        QQmlComponent component(&_engine);
        component.setData(QByteArray("import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                                     "import \"qrc:/desktop\" as Desktop\n"
                                     "Window {\n  width: ") +
                              QByteArray::number(size.width()) + "; height: " + QByteArray::number(size.height()) +
                              "; visible: true; color: \"black\"\n"
                              "  " +
                              host +
                              " { id: host; objectName: \"pageTarget\"; anchors.fill: parent; focus: true }\n"
                              "  Desktop.PageController { pageTarget: host }\n" +
                              overlay + "}\n",
                          QUrl());
        _root.reset(component.create());
        if (!_root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        if (!TestEnv::waitUntil([&] { return window()->isExposed() && _pages->loadProgress() >= 1.0; }, 10000))
            return false;
        for (int id = VtrlUI::Login; id <= VtrlUI::Maintenance; ++id) {
            VtrlUI::Page* page = _pages->page(static_cast<VtrlUI::PageID>(id));
            if (page && !page->qmlPage()) {
                ADD_FAILURE() << "the page " << page->name().toStdString() << " has no item";
                return false;
            }
        }
        const QStringList errors = log.matching(QStringLiteral("Error: "));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        return errors.isEmpty();
    }

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(_root.get()); }

    // A named item of the page's QML; null when it has none.
    QQuickItem* item(VtrlUI::PageID id, const char* name) const
    {
        VtrlUI::Page* page = _pages->page(id);
        QQuickItem* root = page ? page->qmlPage() : nullptr;
        return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }

private:
    VtrlUI::PageManager* _pages;
    VtrlUI::TERMController _term;
    VtrlUI::SpeedtestModel _speedtest;
    QQmlEngine _engine;
    std::unique_ptr<QObject> _root;
};
