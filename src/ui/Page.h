#pragma once

#include "controllers/SysTrayAction.h"
#include "ui/PageData.h"
#include "ui/PageDescriptor.h"
#include "ui/PageID.h"
#include "view/Navigation.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <atomic>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcPage)

namespace VtrlUI {

class PageManager;

// The logic half of a page; its QML item (built from a file deriving from Page.qml)
// reaches it as cppPage. The page manager owns every page. Subclasses build their
// descriptor and override the hooks they need.
class Page : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* qmlPage READ qmlPage WRITE setQmlPage NOTIFY qmlPageChanged)
    Q_PROPERTY(VtrlUI::PageDescriptor* descriptor READ descriptor CONSTANT)
public:
    Page(PageManager* manager, const PageData& data, const PageDescriptor& descriptor);
    ~Page() override;

    QQuickItem* qmlPage() const { return _qmlPage.data(); }
    // The item stays the page's: the QML engine never collects it.
    void setQmlPage(QQuickItem* item);
    PageDescriptor* descriptor() { return &_descriptor; }
    int id() const { return _descriptor.id(); }
    QString name() const { return _descriptor.name(); }
    bool isVisible() const { return _visible; }
    // The QML item's property; an invalid value without an item.
    QVariant readQmlProperty(const char* name) const;
    // False without an item or when the item has no such writable property.
    bool writeQmlProperty(const QString& name, const QVariant& value);

    // The QML item's half of the protocol.
    Q_INVOKABLE void afterCreate();
    Q_INVOKABLE void beforeShow();
    Q_INVOKABLE void afterShow();
    Q_INVOKABLE void beforeHide();
    Q_INVOKABLE void afterHide();
    // 0 the privacy policy, 1 the terms of use; any other index does nothing.
    Q_INVOKABLE void linkClicked(uint index);

    // Asks the page manager to build the QML side.
    virtual void createQmlPage();
    // A game controller's action in page mode, turned into calls of the QML item's
    // navigation functions. Always true.
    virtual bool navigationAction(const Navigation::Action& action);
    virtual void onSysTrayAction(Controllers::SysTrayAction action);

    // ---- The game start flow (PageStart.cpp) ----
    // Play: the connection check, the before-you-start notice, the last session, the queue,
    // the start. GUI thread; the blocking checks run on the global pool. A press while a
    // flow of this page runs is ignored; a flow ends however the dialog it waits for goes.
    Q_INVOKABLE void startStreaming(int gameId, int platformId, bool launchLimit, bool skipNotice);
    bool startFlowRunning() const { return _startFlow.load() != 0; }
    // The notice's help article for a launcher, on the configured help site; empty when the
    // platform has none or the address would leave that site.
    QString platformHelpLink(int platformId) const;
    QString launchLimitLink() const;

protected:
    // The queue handed over a machine.
    void _startStream(int gameId);

private:
    // A flow's number: only its own steps end it.
    using Flow = quint64;

    void _continueStart(int button, int gameId, int platformId, Flow flow);
    void _checkLastSession(int gameId, int platformId, Flow flow);
    void _addToQueue(int gameId, Flow flow);
    bool _checkAbilityToPlay(int gameId);
    void _showStreamingPage();
    void _startSessionDirectly(int gameId, Flow flow);
    void _showStartFailed();
    Flow _beginStartFlow();
    void _endStartFlow(Flow flow);
    std::shared_ptr<std::atomic<bool>> _awaitAnswer(Flow flow, bool spinner);
    void _spinner(bool on);
    bool _underMaintenance();
    void _connectStartRequests();
    QString _helpAddress(const QString& path) const;

    // The running flow's number, 0 when none runs. Pool tasks read it.
    std::atomic<Flow> _startFlow{0};
    Flow _lastFlow = 0;
    // ---- end of the game start flow ----

signals:
    void created();
    void showed();
    void hided();
    void showStreamingPage();
    void qmlPageChanged();

protected:
    virtual void afterCreateImpl() {}
    virtual void beforeShowImpl() {}
    virtual void afterShowImpl() {}
    virtual void beforeHideImpl() {}
    virtual void afterHideImpl() {}

    PageManager* pageManager() const { return _manager; }
    Global::Controller* controller() const { return _data.controller; }
    Global::Conf* appConf() const { return _data.conf; }
    Platform::IPlatform* platform() const { return _data.platform; }
    ModalDialogs* modalDialogs() const { return _data.modalDialogs; }

    void _setVisible(bool visible) { _visible = visible; }

private:
    // Calls a function of the QML item; false when the item lacks it.
    bool _invokeQml(const char* function, const QVariant& argument = QVariant());

    PageManager* _manager;
    PageData _data;
    PageDescriptor _descriptor;
    QPointer<QQuickItem> _qmlPage;
    bool _visible = false;
};

} // namespace VtrlUI
