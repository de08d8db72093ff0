#pragma once

#include "ui/PageData.h"
#include "ui/PageFactory.h"
#include "ui/PageID.h"
#include "view/INavigationSender.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <map>
#include <memory>

namespace VtrlUI {

class IPageManagerClient;
class MaintenanceHandler;
class Page;
class R401Handler;
class TooManyRequestsHandler;

// Creates every page once (the page object here, its QML side through the main window's
// page controller), reports the load progress the splash waits for, keeps one current
// page and switches pages. The navigation sender of the pages (work mode 1). It gives the
// REST client the user interface's answers to a refused session, maintenance and too many
// requests, from before the first request until it goes.
class PageManager : public QObject, public Navigation::INavigationSender
{
    Q_OBJECT
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(double loadProgress READ loadProgress NOTIFY loadProgressChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)
public:
    PageManager(Global::Conf* conf, Global::Controller* controller, Platform::IPlatform* platform, ModalDialogs* modals,
                QObject* parent = nullptr);
    ~PageManager() override;

    void setPMClient(IPageManagerClient* client) { _client = client; }

    // The page controller of the main window registers here and the pages are made. Without
    // one (null) the page objects are still made and switched, with no QML side.
    Q_INVOKABLE void initQmlController(QQuickItem* controller);

    // Any thread; the switch happens on the GUI thread, in call order.
    void showPage(PageID id);
    Q_INVOKABLE void qmlShowPage(int id);
    void hidePage(PageID id);
    // -1 before the first page is shown.
    PageID currentPage() const { return _currentPage; }
    Page* page(PageID id) const;

    Page* createPage(PageID id);
    void createQmlPage(Page* page);
    void destroyQmlPage(Page* page);
    // The window goes: pages still loading are no longer waited for, and nobody is told.
    void abandonLoading();
    // The page controller could not build the page's QML side.
    Q_INVOKABLE void pageFailed(QObject* page, const QString& error);

    // True hides every page but the streaming one.
    void setStreaming(bool streaming);
    bool isStreaming() const { return _streaming; }

    // The share of the pages made, 0 to 1.
    double loadProgress() const { return _loadProgress; }

    // To the current page; false when none is.
    bool sendNavigationAction(const Navigation::Action& action) override;

    // The UI model's start requests (the tray's Play, the queue's machine) go to one page,
    // the first whose QML side was made: true for that page.
    bool claimStartRequests(Page* page);

signals:
    void currentPageChanged(int page);
    void loadProgressChanged(double progress);
    void isStreamingChanged(bool streaming);

private:
    void _pageCreated(Page* page);
    bool _invokeController(const char* function, Page* page);

    PageData _data;
    PageFactory _factory;
    QPointer<QQuickItem> _qmlController;
    IPageManagerClient* _client = nullptr;
    unsigned _loading = 0;
    unsigned _total = 0;
    std::map<PageID, std::unique_ptr<Page>> _pages;
    PageID _currentPage = static_cast<PageID>(-1);
    double _loadProgress = 0.0;
    bool _streaming = false;
    QPointer<Page> _startRequestsPage;
    R401Handler* _r401Handler;
    MaintenanceHandler* _maintenanceHandler;
    std::unique_ptr<TooManyRequestsHandler> _tooManyRequestsHandler;
};

} // namespace VtrlUI
