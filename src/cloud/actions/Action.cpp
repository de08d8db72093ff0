/*
 * Runs one endpoint request from sending to parsed reply. The loop sends at most twice: a 401 with
 * a refresh token at hand goes through the shared refresh, and only its success leads to a retry.
 * A maintenance answer ends the call before any failure report or parsing.
 */
#include "cloud/actions/Action.h"

#include "cloud/messages/Sender.h"

#include <type_traits>

namespace Cloud::Actions {

template <typename M>
Action<M>::Action(const std::string& path)
    : _path(path)
{
}

template <typename M>
bool Action<M>::execute(Messages::Sender* sender)
{
    _reply = nullptr;
    // The first attempt may refresh an expired token; the retry may not.
    for (bool first = true;; first = false) {
        // Read before sending, so the refresh can tell whether another request has renewed the
        // token since.
        const std::string usedToken = sender->accessToken();
        if constexpr (std::is_same_v<M, Messages::Method::POST_MFD>)
            _response = sender->send<M>(_path, _form, _apiVersion, _nonce);
        else
            _response = sender->send<M>(_path, _body, _apiVersion, _nonce);

        if (_atMaintenance(sender, _response)) {
            _maintenance = true;
            _performMaintenance();
            return false;
        }
        if (first && _response.status == 401 && !sender->refreshToken().empty()) {
            _tokenRefreshed = _performRefresh(sender, sender->getRemote(), usedToken, _apiVersion);
            if (_tokenRefreshed)
                continue;
        }
        break;
    }

    const bool success = ok();
    if (!success)
        _failed(sender, _path, _response, _reportErrors);
    // Failed replies are parsed too, so jsonResp can show the error body; postExecute comes
    // afterwards to find _reply filled.
    if constexpr (!std::is_same_v<M, Messages::Method::DELETE>)
        _reply = _parse(_response.body);
    if (success)
        postExecute();
    return success;
}

template class Action<Messages::Method::GET>;
template class Action<Messages::Method::POST>;
template class Action<Messages::Method::PATCH>;
template class Action<Messages::Method::DELETE>;
template class Action<Messages::Method::POST_MFD>;

} // namespace Cloud::Actions
