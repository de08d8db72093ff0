/*
 * Takes a press or a queue request for a game through to a session start, or to a dialog that says
 * why there is none. The notice and the dialogs belong to the GUI thread, while the service's
 * blocking answers are awaited on pool threads, so the steps hop between the two: notice,
 * last-session check, queue, and for one queue result a direct start. A flow number travels
 * through these steps and marks the attempt under way. Whichever step stops the attempt has to end
 * that flow, or later presses stay ignored.
 */
#include "ui/Page.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "controller/Controller.h"
#include "controllers/QueueController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "net/NetManager.h"
#include "platform/IPlatform.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QUrl>

#include <functional>

namespace VtrlUI {

namespace {

// The help article per platform id that explains the account its launcher needs.
const char* const cPlatformHelpLinks[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "/content/how-to-create-your-steam-account-JSlPH",
    "/content/how-to-create-your-battle.net-account-PAwSa",
    "/content/how-to-create-your-epic-account-YbMgF",
    "",
    "/content/how-to-create-your-origin-account-xYiSi",
    "/content/do-i-need-to-have-a-game-account-Hsoiu",
    "",
    "/content/how-to-create-your-wargaming-account",
    "",
    "/content/how-to-create-your-rockstar-account-txO78",
    "/content/do-i-need-to-have-a-game-account-Hsoiu",
    "/content/do-i-need-to-have-a-game-account-Hsoiu",
    "/en/content/how-to-create-your-xbox-account",
};
// Taken from the table, so the range checks follow it when entries are added. With the 19 entries
// here, ids 0 to 18 pass, and 6 picks the Steam article.
constexpr int cPlatformCount = static_cast<int>(std::size(cPlatformHelpLinks));
const char* const cLaunchLimitPath = "/en/content/third-party-limits-for-game-launches";
const QString cNoPlatform = QStringLiteral("no_platform");

// Prefers the shared table once it exists. Before that a table of its own, built on first use,
// supplies the words, so a caption can be asked for at any time.
QString caption(GTexts::TextIDs id)
{
    if (TextsManager::_gTexts)
        return TextsManager::_gTexts->get(id);
    static const GTexts table;
    return table.get(id);
}

// An address inside an attribute in double quotes.
QString quoted(const QString& address)
{
    // Escaping turns a double quote inside the address into an entity, so the address cannot close
    // the attribute early.
    return QLatin1Char('"') + address.toHtmlEscaped() + QLatin1Char('"');
}

// The game's icon and name from its details; the warnings name what is missing.
std::pair<QString, QString> iconAndName(const nlohmann::json& info, const char* what)
{
    // The EULA picture wins over the game's own icon. Every field's type is tested before get,
    // because nlohmann::json throws on a mismatch. A missing or mistyped field leaves its string
    // empty and logs a warning, and details that are no object give two warnings and two empty
    // strings.
    QString icon;
    QString name;
    const bool object = info.is_object();
    if (object && info.contains("underEula") && info["underEula"].is_boolean() && info["underEula"].get<bool>())
        icon = QStringLiteral("qrc:/img/eula.svg");
    else if (object && info.contains("icon") && info["icon"].is_string())
        icon = QString::fromStdString(info["icon"].get<std::string>());
    else
        qCWarning(lcPage).noquote() << what << "dont have [icon] field!" << QString::fromStdString(info.dump());
    if (object && info.contains("name") && info["name"].is_string())
        name = QString::fromStdString(info["name"].get<std::string>());
    else
        qCWarning(lcPage).noquote() << what << "dont have [name] field!" << QString::fromStdString(info.dump());
    return {icon, name};
}

} // namespace

QString Page::_helpAddress(const QString& path) const
{
    // An empty result means no link. The caller's path must begin with a slash, since it is joined
    // to the site as plain text.
    if (path.isEmpty() || !_data.controller)
        return QString();
    const QUrl site(_data.controller->settings()->helpCenterAddress());
    QString base = site.toString();
    // The path brings its own slash, so trailing ones are cut: a site ending in two slashes loses
    // both before the join.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl address(base + path);
    // Only the help site itself, over http or https.
    if (!ModalDialogs::isWebLink(address) || site.host().isEmpty() || address.host() != site.host())
        return QString();
    return address.toString();
}

QString Page::platformHelpLink(int platformId) const
{
    // Ids outside the table give an empty link instead of reading past its end.
    if (platformId < 0 || platformId >= cPlatformCount)
        return QString();
    return _helpAddress(QLatin1String(cPlatformHelpLinks[platformId]));
}

QString Page::launchLimitLink() const
{
    return _helpAddress(QLatin1String(cLaunchLimitPath));
}

void Page::_connectStartRequests()
{
    // The claim is tried last, so a page without a model or manager gives up before taking it. A
    // page whose claim is refused connects nothing, which keeps one request from being handled by
    // several pages.
    Global::Controller* ctrl = controller();
    if (!ctrl || !ctrl->uiModel() || !_manager || !_manager->claimStartRequests(this))
        return;
    UIModel* model = ctrl->uiModel();
    // Automatic connections: the queue's start task emits on a pool thread.
    connect(model, &UIModel::requestStartSteraming, this, [this](int gameId) { _startStream(gameId); });
    // Such a request passes skipNotice as true, so it goes past the account notice, but the
    // running-flow and connection checks still apply to it.
    connect(model, &UIModel::requestAddToQueue, this,
            [this](int gameId, int platformId, bool, bool) { startStreaming(gameId, platformId, false, true); });
}

void Page::startStreaming(int gameId, int platformId, bool launchLimit, bool skipNotice)
{
    // Runs on the GUI thread. Once the flow has begun, each way out either ends it or hands it on
    // to _continueStart or the notice's callback.
    Global::Controller* ctrl = controller();
    if (!ctrl)
        return;
    // A second press while the first one's checks run would queue the game twice.
    if (startFlowRunning()) {
        qCInfo(lcPage) << "A start is under way; the press is ignored";
        return;
    }
    const Flow flow = _beginStartFlow();
    if (platform() && !platform()->checkInternetConnection()) {
        _endStartFlow(flow);
        if (_manager)
            _manager->showPage(NoConnection);
        return;
    }
    // The queue's socket is started before anything is enqueued, whichever way the start goes on
    // below.
    if (ctrl->netManager() && !ctrl->netManager()->isQueueConnected())
        ctrl->queueCtrl()->startQueueWS(true);
    UIModel* model = ctrl->uiModel();
    // Button 1 stands for the notice's confirming button, so the paths that show no notice go on
    // as if it had been pressed.
    if (skipNotice) {
        _continueStart(1, gameId, platformId, flow);
        return;
    }
    if (ctrl->settingsCtrl() && ctrl->settingsCtrl()->beforeStart()) {
        // _continueStart saves the model's value back to the settings. Without this line a model
        // still holding false would overwrite the stored true.
        if (model)
            model->setBeforeStart(true);
        _continueStart(1, gameId, platformId, flow);
        return;
    }
    // An id outside the table only costs the user the notice: the game still starts. The check
    // also keeps such ids from the platform lookups below.
    if (platformId < 0 || platformId >= cPlatformCount) {
        qCWarning(lcPage) << "Platform ID out of range!";
        _continueStart(1, gameId, platformId, flow);
        return;
    }
    if (!modalDialogs()) {
        _continueStart(1, gameId, platformId, flow);
        return;
    }
    Core::User* user = ctrl->theUser();
    QString name = user ? user->platformName(platformId) : QString();
    if (name.isEmpty())
        name = caption(GTexts::Txt_Cpp_game);
    QString icon = user ? user->platformIcon(platformId) : QString();
    // This name also selects the other picture size in the show call below: 74 by 45 instead of 60
    // by 60.
    if (icon.isEmpty())
        icon = cNoPlatform;
    // The service's names go into rich text: escaped, so they cannot bring markup or links.
    const QString text = caption(GTexts::Txt_Cpp_VantreliumAllowsYou) + QStringLiteral("<b><a href=") +
                         quoted(platformHelpLink(platformId)) + QLatin1Char('>') +
                         caption(GTexts::Txt_Global_PlatformAccount).toHtmlEscaped().arg(name.toHtmlEscaped()) +
                         QStringLiteral("</a></b><br/>");
    QString launchText;
    if (launchLimit)
        launchText = caption(GTexts::Txt_Cpp_GameHasLaunchLimit) + QStringLiteral("<a href=") +
                     quoted(launchLimitLink()) + QLatin1Char('>') + caption(GTexts::Txt_Cpp_ReadMore) +
                     QStringLiteral("</a>");
    const bool noPlatform = icon == cNoPlatform;
    QPointer<Page> self(this);
    // No spinner is up while the notice shows, hence false: a notice that goes unanswered has only
    // its flow to end.
    const auto answered = _awaitAnswer(flow, false);
    modalDialogs()->show(
        caption(GTexts::Txt_Cpp_BeforeYourStart), text,
        {caption(GTexts::Txt_Global_Cancel), caption(GTexts::Txt_Cpp_OkLetsGo)},
        [self, gameId, platformId, flow, answered](int button) {
            // Marked before anything else, so that dropping the callback later does not end a flow
            // that _continueStart now carries.
            answered->store(true);
            if (self)
                self->_continueStart(button, gameId, platformId, flow);
            return true;
        },
        1, icon, 400, noPlatform ? 380 : 395, noPlatform ? 74 : 60, noPlatform ? 45 : 60, true, true,
        launchLimit ? &launchText : nullptr);
}

void Page::_continueStart(int button, int gameId, int platformId, Flow flow)
{
    Global::Controller* ctrl = controller();
    // Button 0 is Cancel, and any number below it counts as a refusal too. Nothing is saved then,
    // not even the notice's own choice.
    if (button <= 0 || !ctrl) {
        _endStartFlow(flow);
        return;
    }
    if (ctrl->settingsCtrl() && ctrl->uiModel())
        ctrl->settingsCtrl()->saveBeforeStart(ctrl->uiModel()->beforeStart());
    QPointer<Page> self(this);
    // The check of the last session blocks, so it leaves the GUI thread here. The flow number is
    // copied along and the page is held weakly, since it may be destroyed before the task runs.
    QThreadPool::globalInstance()->start([self, ctrl, gameId, platformId, flow] {
        // Set ahead of the checks. _addToQueue takes it back when the queue answers 5 and the game
        // has to start directly.
        ctrl->streamingCtrl()->setStreamStartingV2(true);
        if (Core::User* user = ctrl->theUser())
            user->enablePageSpinner(true);
        // The page lives on the GUI thread; its pointer is read there.
        Page* page = CrossThread::call(QCoreApplication::instance(), [self] { return self.data(); });
        if (page)
            page->_checkLastSession(gameId, platformId, flow);
    });
}

// A pool thread: the service's answers block.
void Page::_checkLastSession(int gameId, int, Flow flow)
{
    Global::Controller* ctrl = controller();
    Controllers::StreamingController* streaming = ctrl->streamingCtrl();
    // State 1 goes straight to the queue. With the same game, 2 shows the saving dialog, and 3 and
    // 4 ask the user. With another game, any state but 1 leads to the session limit dialog.
    const int state = streaming->checkLastSession();
    // Tested after the request, so that maintenance reported by then stops the start before its
    // answer is used.
    if (_underMaintenance()) {
        _spinner(false);
        _endStartFlow(flow);
        return;
    }
    qCDebug(lcPage) << "Ability to play V2:" << state;
    const int lastGame = streaming->lastAppID();
    // Without a last session's game there is nothing to ask about.
    if (state == 1 || lastGame < 0) {
        _addToQueue(gameId, flow);
        return;
    }
    QPointer<Page> self(this);
    // Posted to the application object and not to the page: the weak pointer is then tested on the
    // GUI thread, where the page lives, just before it is used.
    const auto onGui = [](std::function<void()> work) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    };
    // The queue or a direct start goes on from a dialog's button: back on a pool thread.
    const auto enqueueLater = [self, flow](int game) {
        // The callback runs on the GUI thread, and enqueue would block it. The page is looked up
        // again because it may have gone since the button was pressed.
        QThreadPool::globalInstance()->start([self, game, flow] {
            Page* page = CrossThread::call(QCoreApplication::instance(), [self] { return self.data(); });
            if (page)
                page->_addToQueue(game, flow);
        });
    };
    if (lastGame == gameId) {
        // The session is still being saved, so there is no choice to offer: the dialog only
        // informs, and the flow ends without waiting for an answer.
        if (state == 2) {
            _spinner(false);
            onGui([self, flow] {
                if (!self)
                    return;
                if (self->modalDialogs())
                    self->modalDialogs()->showSavingDialog();
                self->_endStartFlow(flow);
            });
            return;
        }
        if (state == 3 || state == 4) {
            // The details are fetched here, before the hop, to keep that call off the GUI thread.
            // The lambda below names its captures anew because C++17 cannot capture structured
            // bindings directly.
            const auto [icon, name] = iconAndName(ctrl->queueCtrl()->getGameInfo(gameId), "GameInfo");
            onGui([self, state, icon = icon, name = name, gameId, flow, enqueueLater] {
                if (!self)
                    return;
                // The spinner raised in _continueStart is still up, hence true: if the dialog goes
                // unanswered, both the spinner and the flow are released.
                const auto answered = self->_awaitAnswer(flow, true);
                const ModalDialogs::Callback callback = [self, state, gameId, flow, enqueueLater,
                                                         answered](int button) {
                    answered->store(true);
                    if (!self)
                        return true;
                    // With state 3 the direct start raises a spinner of its own, and the call
                    // further down then takes off the one from _continueStart. The completion
                    // removes the remaining one.
                    if (button == 1 && state == 3) {
                        self->_startSessionDirectly(gameId, flow);
                    } else if (button == 1) {
                        // With state 4 the game goes through the queue, so spinner and flow stay
                        // as they are and _addToQueue decides about them.
                        enqueueLater(gameId);
                        return true;
                    }
                    self->_spinner(false);
                    // After button 1 the flow belongs to the direct start, whose completion ends
                    // it. Any other button ends it here.
                    if (button != 1)
                        self->_endStartFlow(flow);
                    return true;
                };
                // Returning drops the last copies of the answer mark, which releases the spinner
                // and the flow as an unanswered dialog would.
                if (!self->modalDialogs())
                    return;
                if (state == 3)
                    self->modalDialogs()->showAlreadyRunningLive(callback, icon, name);
                else
                    self->modalDialogs()->showAlreadyRunningUnknown(callback, icon, name);
            });
            return;
        }
        qCWarning(lcPage) << "Unexpected state with the same game: " << state;
        _spinner(false);
        _endStartFlow(flow);
        return;
    }
    const auto [icon, name] = iconAndName(ctrl->queueCtrl()->getGameInfo(gameId), "GameInfo");
    const auto [lastIcon, lastName] = iconAndName(ctrl->queueCtrl()->getGameInfo(lastGame), "LastApp");
    // The dialog has to name the game that is still running. Without a name the new game simply
    // goes to the queue.
    if (lastName.isEmpty()) {
        _addToQueue(gameId, flow);
        return;
    }
    onGui([self, icon = icon, name = name, lastIcon = lastIcon, lastName = lastName, gameId, flow, enqueueLater] {
        if (!self)
            return;
        const auto answered = self->_awaitAnswer(flow, true);
        const ModalDialogs::Callback callback = [self, gameId, flow, enqueueLater, answered](int button) {
            answered->store(true);
            if (!self)
                return true;
            // Button 1 queues the requested game, not the last one. Spinner and flow stay up for
            // _addToQueue.
            if (button == 1) {
                enqueueLater(gameId);
            } else {
                self->_spinner(false);
                self->_endStartFlow(flow);
            }
            return true;
        };
        if (self->modalDialogs())
            self->modalDialogs()->showSessionLimitDialog(callback, icon, name, lastIcon, lastName);
    });
}

// A pool thread.
void Page::_addToQueue(int gameId, Flow flow)
{
    Global::Controller* ctrl = controller();
    // Blocks until the queue has answered; the result alone decides how the flow goes on.
    const int result = ctrl->queueCtrl()->enqueue(static_cast<unsigned>(gameId));
    QPointer<Page> self(this);
    const auto onGui = [](std::function<void()> work) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    };
    switch (result) {
    case 1:
        qCDebug(lcPage) << "Added to queue";
        // The flow ends although no stream runs yet: the start comes later as a request from the
        // model, and _startStream opens a new flow for it.
        _endStartFlow(flow);
        return;
    case 0:
    case 2:
        onGui([self] {
            if (self && self->modalDialogs())
                self->modalDialogs()->showActivateSubscriptionDialog();
        });
        break;
    case 3:
        onGui([self] {
            if (self && self->modalDialogs())
                self->modalDialogs()->showUserBlockedDialog();
        });
        break;
    // The queue is passed by here, and the older check decides whether the session may start
    // directly.
    case 5:
        ctrl->streamingCtrl()->setStreamStartingV2(false);
        if (_checkAbilityToPlay(gameId)) {
            // _startSessionDirectly raises its own spinner, so this one comes down first. The flow
            // is not ended, because it goes on with that start.
            _spinner(false);
            onGui([self, gameId, flow] {
                if (self)
                    self->_startSessionDirectly(gameId, flow);
            });
            return;
        }
        // Refused: _checkAbilityToPlay has already posted the dialog for answers 0 and 4, so only
        // the shared clean-up is left.
        break;
    default:
        qCWarning(lcPage) << "Unexpected enqueue result: " << result;
        break;
    }
    // Reached by each result that neither queued the game nor started it. The dialogs posted above
    // do not hold the flow, so the user can press again at once.
    _spinner(false);
    _endStartFlow(flow);
}

// A pool thread.
bool Page::_checkAbilityToPlay(int gameId)
{
    // Answers 1 and 3 allow the start. 0 and 4 refuse it with a dialog, and any other answer
    // refuses it with no more than the log line.
    const int possibility = controller()->streamingCtrl()->isAbleToPlay(gameId);
    if (_underMaintenance())
        return false;
    qCDebug(lcPage) << "Ability to play V1:" << possibility;
    QPointer<Page> self(this);
    if (possibility == 0 || possibility == 4) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, possibility] {
                if (!self || !self->modalDialogs())
                    return;
                if (possibility == 0)
                    self->modalDialogs()->showActivateSubscriptionDialog();
                else
                    self->modalDialogs()->showUserBlockedDialog();
            },
            Qt::QueuedConnection);
    }
    return possibility == 1 || possibility == 3;
}

// The hand-over is a flow of its own: it ends when its start does.
void Page::_startStream(int gameId)
{
    // If another flow is running, the new number replaces it, and the older steps can no longer
    // end this one.
    _startSessionDirectly(gameId, _beginStartFlow());
}

// GUI thread: the session start expects it. Its completion comes on a pool thread.
void Page::_startSessionDirectly(int gameId, Flow flow)
{
    Global::Controller* ctrl = controller();
    if (!ctrl) {
        _endStartFlow(flow);
        return;
    }
    _spinner(true);
    QPointer<Page> self(this);
    // The completion hops to the GUI thread before it touches the page, then releases spinner and
    // flow whether or not the start succeeded.
    ctrl->startStreaming(gameId, [self, flow](bool ok) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, ok, flow] {
                if (!self)
                    return;
                self->_spinner(false);
                self->_endStartFlow(flow);
                if (ok)
                    self->_showStreamingPage();
                else
                    self->_showStartFailed();
            },
            Qt::QueuedConnection);
    });
}

void Page::_showStreamingPage()
{
    emit showStreamingPage();
}

void Page::_showStartFailed()
{
    if (!modalDialogs())
        return;
    modalDialogs()->show(
        caption(GTexts::Txt_Cpp_WeApologize), caption(GTexts::Txt_Cpp_WeUnableToStartGame),
        {caption(GTexts::Txt_Global_OK)}, [](int) { return true; }, 0, QStringLiteral("alarm"), 450, 380, 60, 60, false,
        true);
}

// GUI thread. A flow already running is replaced: only the new one's steps end it.
Page::Flow Page::_beginStartFlow()
{
    // Numbers are not reused from one flow to the next, which lets a late step be told from the
    // current one. Zero is what _endStartFlow stores when nothing runs.
    const Flow flow = ++_lastFlow;
    _startFlow.store(flow);
    return flow;
}

void Page::_endStartFlow(Flow flow)
{
    // Clears the mark only if it still holds this number. With 7 replaced by 8, ending 7 changes
    // nothing, while ending 8 stores 0. Ending a flow twice does no harm, and pool threads may
    // call this because the exchange is atomic.
    _startFlow.compare_exchange_strong(flow, 0);
}

// Held by the callback of a dialog the flow waits for. The dialog may go without an answer
// (replaced by another, hidden with every dialog, dropped after a refused session); its
// callback goes then, and with its last copy the flow ends, with the spinner it counted up.
// GUI thread: the dialogs keep their callbacks there.
std::shared_ptr<std::atomic<bool>> Page::_awaitAnswer(Flow flow, bool spinner)
{
    QPointer<Page> self(this);
    // The deleter does the work: it runs once, when the last copy goes. Callbacks must therefore
    // hold a copy and store true as soon as a button is pressed.
    return std::shared_ptr<std::atomic<bool>>(new std::atomic<bool>(false),
                                              [self, flow, spinner](std::atomic<bool>* answered) {
                                                  const bool gone = !answered->load();
                                                  delete answered;
                                                  if (!gone || !self)
                                                      return;
                                                  if (spinner)
                                                      self->_spinner(false);
                                                  self->_endStartFlow(flow);
                                              });
}

void Page::_spinner(bool on)
{
    // Calls with true and false have to pair up, since the spinner is counted and a direct start
    // may overlap the checks' own.
    if (Core::User* user = controller() ? controller()->theUser() : nullptr)
        user->enablePageSpinner(on);
}

bool Page::_underMaintenance()
{
    UIModel* model = controller()->uiModel();
    // The flag is read on the model's thread and the caller waits for it, so the pool-thread steps
    // never read the model directly.
    return model && CrossThread::call(model, [model] { return model->underMaintenance(); });
}

} // namespace VtrlUI
