/*
 * Owns the pages and steers their loading and switching. initQmlController makes each page through
 * the factory, which leads back to createQmlPage and so to the QML page controller. Success
 * arrives through the page's created signal and failure through pageFailed; both end in
 * _pageCreated, which counts down and tells the client at zero. Switching calls the QML
 * controller's functions by name and tracks the current id here.
 */
#include "ui/PageManager.h"

#include "base/CrossThread.h"
#include "cloud/actions/ActionBase.h"
#include "cloud/messages/Sender.h"
#include "controller/Controller.h"
#include "controllers/SysTrayController.h"
#include "ui/IPageManagerClient.h"
#include "ui/MaintenanceHandler.h"
#include "ui/Page.h"
#include "ui/R401Handler.h"
#include "ui/TooManyRequestsHandler.h"

#include <QCoreApplication>
#include <QThread>

namespace VtrlUI {

PageManager::PageManager(Global::Conf* conf, Global::Controller* controller, Platform::IPlatform* platform,
                         ModalDialogs* modals, QObject* parent)
    : QObject(parent),
      _data{conf, controller, platform, modals},
      _factory(this, _data),
      _r401Handler(new R401Handler(controller, this, modals)),
      _maintenanceHandler(new MaintenanceHandler(controller, this)),
      _tooManyRequestsHandler(modals ? std::make_unique<TooManyRequestsHandler>(controller, modals) : nullptr)
{
    Cloud::Actions::ActionBase::setR401Handler(_r401Handler);
    Cloud::Actions::ActionBase::setMaintenanceHandler(_maintenanceHandler);
    Cloud::Actions::ActionBase::setTooManyRequestsHandler(_tooManyRequestsHandler.get());
    if (Controllers::SysTrayController* tray = controller ? controller->sysTrayCtrl() : nullptr) {
        connect(tray, &Controllers::SysTrayController::trayAction, this, [this](Controllers::SysTrayAction action) {
            // Every page gets the tray's action, whether it is shown or not.
            for (const auto& entry : _pages)
                entry.second->onSysTrayAction(action);
        });
    }
}

PageManager::~PageManager()
{
    // The order matters: new requests find no handler, running ones are waited for, and only then
    // is the handler deleted. The pages go while the manager that their destructors call still
    // exists.
    Cloud::Actions::ActionBase::setR401Handler(nullptr);
    Cloud::Actions::ActionBase::setMaintenanceHandler(nullptr);
    Cloud::Actions::ActionBase::setTooManyRequestsHandler(nullptr);
    // A request still running may have taken the handler before it was withdrawn.
    if (_data.controller && _data.controller->sender())
        _data.controller->sender()->pool().waitForDone();
    _tooManyRequestsHandler.reset();
    _pages.clear();
}

void PageManager::initQmlController(QQuickItem* controller)
{
    _qmlController = controller;
    if (controller)
        QMetaObject::invokeMethod(controller, "loaded");
    const std::vector<PageID> ids = _factory.availablePages();
    // Counted before the first page is made, since a page may finish inside createPage. With nine
    // pages, the first one done leaves _loading at 8 and the progress at 1/9, about 0.11.
    _total = static_cast<unsigned>(ids.size());
    _loading = _total;
    _loadProgress = 0.0;
    emit loadProgressChanged(_loadProgress);
    for (PageID id : ids)
        createPage(id);
}

Page* PageManager::createPage(PageID id)
{
    // An id already made gives null, not the existing page; page() returns that one.
    if (_pages.count(id))
        return nullptr;
    std::unique_ptr<Page> made = _factory.create(id, [this](Page* page) { _pageCreated(page); });
    Page* page = made.get();
    if (page)
        _pages[id] = std::move(made);
    return page;
}

Page* PageManager::page(PageID id) const
{
    const auto found = _pages.find(id);
    return found == _pages.end() ? nullptr : found->second.get();
}

bool PageManager::_invokeController(const char* function, Page* page)
{
    if (!_qmlController)
        return false;
    return QMetaObject::invokeMethod(_qmlController.data(), function,
                                     Q_ARG(QVariant, QVariant::fromValue<QObject*>(page)));
}

void PageManager::createQmlPage(Page* page)
{
    if (page)
        _invokeController("_initPage", page);
}

void PageManager::destroyQmlPage(Page*)
{
}

void PageManager::_pageCreated(Page*)
{
    // Reports after loading has ended or was abandoned stop here; otherwise the unsigned count
    // would wrap below zero.
    if (_loading == 0)
        return;
    --_loading;
    if (_total != 0) {
        _loadProgress = static_cast<double>(_total - _loading) / _total;
        emit loadProgressChanged(_loadProgress);
    }
    if (_loading == 0 && _client)
        _client->onPMLoaded();
}

void PageManager::abandonLoading()
{
    _loading = 0;
    _client = nullptr;
}

// Counted as done, so the splash ends and the rest of the window works; the page itself
// stays without its QML side.
void PageManager::pageFailed(QObject* object, const QString& error)
{
    if (_loading == 0)
        return;
    auto* page = qobject_cast<Page*>(object);
    const QString name = page ? page->name() : QStringLiteral("?");
    qCCritical(lcPage).noquote() << "The page" << name << "could not be built:" << error;
    _pageCreated(page);
}

void PageManager::showPage(PageID id)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        CrossThread::post(this, [this, id] { showPage(id); });
        return;
    }
    Page* target = page(id);
    if (id == _currentPage || !target)
        return;
    // Before the first switch _currentPage is -1, which has no page, so nothing is hidden. The
    // signal comes last, when currentPage() already gives the new id.
    if (page(_currentPage))
        hidePage(_currentPage);
    _invokeController("_showPage", target);
    _currentPage = id;
    emit currentPageChanged(id);
}

void PageManager::qmlShowPage(int id)
{
    showPage(static_cast<PageID>(id));
}

void PageManager::hidePage(PageID id)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        CrossThread::post(this, [this, id] { hidePage(id); });
        return;
    }
    // _currentPage stays as it is, so navigation actions still go to the current page after it is
    // hidden.
    if (Page* target = page(id))
        _invokeController("_hidePage", target);
}

void PageManager::setStreaming(bool streaming)
{
    if (streaming) {
        for (const auto& entry : _pages) {
            if (entry.second->id() != Streaming)
                hidePage(entry.first);
        }
    }
    // Turning streaming off only updates the flag and signals; the pages hidden earlier are not
    // shown again here.
    _streaming = streaming;
    emit isStreamingChanged(streaming);
}

bool PageManager::sendNavigationAction(const Navigation::Action& action)
{
    Page* current = page(_currentPage);
    return current ? current->navigationAction(action) : false;
}

bool PageManager::claimStartRequests(Page* page)
{
    // Held in a QPointer, so the claim lapses when the page is destroyed and another can take it.
    // Repeated calls by the holder stay true.
    if (_startRequestsPage)
        return _startRequestsPage == page;
    _startRequestsPage = page;
    return true;
}

} // namespace VtrlUI
