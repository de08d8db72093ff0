#include "controller/Controller.h"

#include "base/CrossThread.h"
#include "base/ThreadName.h"
#include "controllers/VanstoreController.h"
#include "view/User.h"

#include <QTimer>

namespace Global {

void Controller::_initCatalogue()
{
    Core::User* user = theUser();
    if (!user)
        return;
    _vanstore = std::make_unique<Controllers::VanstoreController>(_sender.get(), user);
    connect(_timer(Timer::Search), &QTimer::timeout, this, &Controller::_startSearch);
}

// The text belongs to the GUI thread; so does the timer, which restarts with every change.
void Controller::searchGames(const QString& text)
{
    CrossThread::post(this, [this, text] {
        _searchText = text;
        QMetaObject::invokeMethod(_timer(Timer::Search), "start", Qt::AutoConnection);
    });
}

void Controller::resetGamesSearch()
{
    CrossThread::post(this, [this] { _resetSearch(); });
}

void Controller::_resetSearch()
{
    // A search still running is not shown any more.
    ++_searchSerial;
    if (Core::User* user = theUser())
        user->setSearchStatus(Core::View::UserView::NoSearch);
    QMetaObject::invokeMethod(_timer(Timer::Search), "stop", Qt::AutoConnection);
    _searchText.clear();
}

// Searches may overlap when the store answers slower than the debounce: each carries its
// serial, and only the newest one's reply reaches the user state, on the GUI thread.
void Controller::_startSearch()
{
    Core::User* user = theUser();
    if (!user || !_vanstore)
        return;
    const quint64 serial = ++_searchSerial;
    const QString text = _searchText;
    user->setSearchStatus(text.isEmpty() ? Core::View::UserView::NoSearch : Core::View::UserView::Searching);
    // As typed: the request layer percent-encodes every byte that is not unreserved.
    const std::string query = text.toStdString();
    Controllers::VanstoreController* vanstore = _vanstore.get();
    _startTask(&_ownPool, [this, vanstore, user, serial, query] {
        setCurrentThreadName("vtrl-search");
        const nlohmann::json reply = vanstore->search(query);
        CrossThread::post(this, [this, user, serial, reply] {
            if (serial != _searchSerial) {
                qCDebug(controller) << "Search reply dropped: a newer search was started";
                return;
            }
            user->setSearchResults(reply);
            user->setSearchStatus(Core::View::UserView::ResultsReady);
        });
    });
}

bool Controller::addRemoveGame(bool add, int id)
{
    return _changeLibrary(id, [&](int game) { return _vanstore->addRemoveGame(game, add); });
}

bool Controller::addRemoveRelatedGame(bool add, int id)
{
    return _changeLibrary(id, [&](int game) { return _vanstore->addRemoveRelatedGame(game, add); });
}

bool Controller::_changeLibrary(int id, const std::function<bool(int)>& change)
{
    Core::User* user = theUser();
    if (!user || !_vanstore)
        return false;
    // The store's ids start at 1: a current game of 0 or less is none.
    const int game = id == -1 ? user->currentGamePK() : id;
    if (game <= 0)
        return false;
    const bool ok = change(game);
    _lastActionResultCode.store(_vanstore->lastStatus());
    return ok;
}

void Controller::removeGameFromList(int id)
{
    if (Core::User* user = theUser())
        user->removeGameFromList(id);
}

bool Controller::fetchPlatformAndGenre()
{
    return _vanstore && _vanstore->updatePlatformsAndGenre();
}

} // namespace Global
