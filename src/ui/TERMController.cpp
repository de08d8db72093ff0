/*
 * Turns the ways a session can end into what the user sees. Signals of the application controller
 * arrive in the constructor's connections, which either fill the panel's texts through
 * showTerminate or open the no-connection page directly. The rating goes the other way, from the
 * panel to the service on a pool thread.
 */
#include "ui/TERMController.h"

#include "base/GTexts.h"
#include "cloud/actions/streaming/SendRating.h"
#include "cloud/messages/Sender.h"
#include "controller/Controller.h"
#include "ui/PageManager.h"
#include "view/User.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTerm, "UI.Terminate")

namespace VtrlUI {

namespace {

constexpr uint cMaxRating = 5;

QString caption(GTexts::TextIDs id)
{
    static const GTexts table;
    return table.get(id);
}

} // namespace

TERMController::TERMController(PageManager* pageManager, Global::Controller* controller, QObject* parent)
    : QObject(parent),
      _pageManager(pageManager),
      _controller(controller)
{
    // Without a controller nothing is connected, and showTerminate can still be called directly.
    if (!_controller)
        return;
    // The signal's fourth argument is not used here. Title, message and icon are passed on
    // unchecked, because showTerminate does the checking.
    connect(_controller, &Global::Controller::terminateMessage, this,
            [this](const QString& title, const QString& message, const QString& icon, uint, bool feedback) {
                showTerminate(title, message, icon, feedback);
            });
    connect(_controller, &Global::Controller::noResources, this, [this] {
        showTerminate(caption(GTexts::Txt_Term_SorryNoRes), caption(GTexts::Txt_Term_PleaseTryAgain),
                      QStringLiteral("sad"), false);
    });
    connect(_controller, &Global::Controller::ooops, this, [this] {
        showTerminate(caption(GTexts::Txt_Term_OOOPS), caption(GTexts::Txt_Term_OurSupportTeams),
                      QStringLiteral("anxious"), false);
    });
    connect(_controller, &Global::Controller::noconnect, this, [this] {
        if (_pageManager)
            _pageManager->showPage(NoConnection);
    });
}

// The comparison is exact and case-sensitive: "sad" passes, "Sad" does not.
bool TERMController::isKnownIcon(const QString& icon)
{
    static const QStringList known = {
        QStringLiteral("terminated"),
        QStringLiteral("thanks"),
        QStringLiteral("badConnection"),
        QStringLiteral("no_resource"),
        QStringLiteral("anxious"),
        QStringLiteral("happy"),
        QStringLiteral("unhappy"),
        QStringLiteral("calm"),
        QStringLiteral("feelingnotgood"),
        QStringLiteral("sad"),
        QStringLiteral("upset"),
        QStringLiteral("excited"),
        QStringLiteral("cry"),
        QStringLiteral("ouch"),
        QStringLiteral("where"),
        QStringLiteral("unstableConnection"),
        QStringLiteral("another"),
        QStringLiteral("wellbeback"),
    };
    return known.contains(icon);
}

void TERMController::showTerminate(const QString& title, const QString& value, const QString& icon, bool feedback)
{
    // The fields are set and announced before the page opens, so it never appears with the
    // previous session's words.
    _title = title;
    emit titleChanged(_title);
    // A host that gives no words still ends the session: the page says so.
    const bool wordless = title.trimmed().isEmpty() && value.trimmed().isEmpty();
    _value = wordless ? caption(GTexts::Txt_Term_SessionHasEnded) : value;
    emit valueChanged(_value);
    // The name comes from the host and becomes part of a resource path: only the folder's own
    // pictures pass.
    _icon = isKnownIcon(icon) ? icon : QStringLiteral("terminated");
    emit iconChanged(_icon);
    _feedback = feedback;
    emit feedbackChanged(_feedback);
    qCDebug(lcTerm) << "SHOW TERMINATE";
    if (_pageManager)
        _pageManager->showPage(Terminate);
}

void TERMController::hide()
{
    // The icon keeps its last value, which the next showTerminate replaces in any case.
    _title.clear();
    emit titleChanged(_title);
    _value.clear();
    emit valueChanged(_value);
    _feedback = false;
    emit feedbackChanged(_feedback);
}

void TERMController::sendRating(uint rating)
{
    // Ratings of 0 or 6 are dropped silently.
    if (!_controller || rating < 1 || rating > cMaxRating)
        return;
    Cloud::Messages::Sender* sender = _controller->sender();
    // Copied now and captured by value, so the rating still goes to this session if the user's
    // last session changes before the task runs.
    const std::string sessionId =
        _controller->theUser() ? _controller->theUser()->lastStreamSessionID() : std::string();
    // With no session on record there is nothing to rate.
    if (!sender || sessionId.empty())
        return;
    // The request sender's own pool: the controller waits for it before the sender goes.
    sender->pool().start([sender, sessionId, rating] {
        qCDebug(lcTerm).nospace() << "Send rating, sessionID: " << QString::fromStdString(sessionId)
                                  << ", rating: " << rating;
        Cloud::Actions::Streaming::SendRating request(sessionId, rating);
        request.execute(sender);
    });
}

} // namespace VtrlUI
