#pragma once

#include "ui/PageID.h"
#include "view/INavigationSender.h"

#include <QObject>

#include <memory>

namespace Global {
class Conf;
class Controller;
} // namespace Global
namespace Platform {
class IPlatform;
}

namespace VtrlUI {

class IPageManagerClient;
class MaintenanceHandler;
class ModalDialogs;
class R401Handler;
class TooManyRequestsHandler;

// Keeps the one current page and tells its client when every page exists. The
// navigation sender of the pages (work mode 1). It gives the REST client the user
// interface's answers to a refused session, maintenance and too many requests, from
// before the first request until it goes.
class PageManager : public QObject, public Navigation::INavigationSender
{
    Q_OBJECT
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(qreal loadProgress READ loadProgress NOTIFY loadProgressChanged)
public:
    PageManager(Global::Conf* conf, Global::Controller* controller, Platform::IPlatform* platform, ModalDialogs* modals,
                QObject* parent = nullptr);
    ~PageManager() override;

    void setPMClient(IPageManagerClient* client) { _client = client; }

    // -1 before the first page is shown.
    PageID currentPage() const { return _currentPage; }
    void showPage(PageID page);
    Q_INVOKABLE void qmlShowPage(int page);

    // QML calls this once every page exists; the client hears of it once.
    Q_INVOKABLE void pagesLoaded();
    // The share of the pages made, 0 to 1; the splash waits for it.
    qreal loadProgress() const { return _loaded ? 1.0 : 0.0; }

    // No page object takes actions yet.
    bool sendNavigationAction(const Navigation::Action& action) override;

signals:
    void currentPageChanged(int page);
    void loadProgressChanged(qreal progress);

private:
    Global::Conf* _conf;
    Global::Controller* _controller;
    Platform::IPlatform* _platform;
    ModalDialogs* _modals;
    IPageManagerClient* _client = nullptr;
    PageID _currentPage = static_cast<PageID>(-1);
    bool _loaded = false;
    R401Handler* _r401Handler;
    MaintenanceHandler* _maintenanceHandler;
    std::unique_ptr<TooManyRequestsHandler> _tooManyRequestsHandler;
};

} // namespace VtrlUI
