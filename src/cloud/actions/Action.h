#pragma once

#include "cloud/actions/ActionBase.h"
#include "cloud/actions/IAction.h"
#include "cloud/http/Multipart.h"
#include "cloud/http/Response.h"
#include "cloud/messages/Method.h"

#include <cstdint>
#include <string>

namespace Cloud::Actions {

// The request template of every endpoint: the endpoint's constructor fixes the path and
// the body (or the form); execute carries what all requests share.
template <typename M>
class Action : public IAction, public ActionBase
{
public:
    explicit Action(const std::string& path);

    // Blocks for one or two calls of up to the Sender's time-out each, plus a refresh.
    bool execute(Messages::Sender* sender) override;
    int resCode() const override { return int(_response.status); }
    nlohmann::json jsonResp() const override { return _reply; }
    bool ok() const override { return isSuccess(_response.status); }
    bool isMaintenance() const override { return _maintenance; }
    bool tokenRefreshed() const override { return _tokenRefreshed; }
    void setApiVersion(const std::string& version) override { _apiVersion = version; }
    void postExecute() override {}

    // The error reporter's own requests are never reported.
    void setReportErrors(bool on) { _reportErrors = on; }
    // The proof-of-work nonce of this request alone ("X-Nonce-17"); -1: the Sender's.
    void setNonce(std::int32_t nonce) { _nonce = nonce; }
    const Http::Response& response() const { return _response; }

    static bool isSuccess(long status) { return status >= 200 && status <= 299; }

protected:
    std::string _path;
    std::string _body;
    Http::Response _response;
    Http::Multipart _form;
    nlohmann::json _reply;
    bool _reportErrors = true;
    bool _maintenance = false;
    bool _tokenRefreshed = false;
    std::string _apiVersion = "v1";
    std::int32_t _nonce = -1;
};

extern template class Action<Messages::Method::GET>;
extern template class Action<Messages::Method::POST>;
extern template class Action<Messages::Method::PATCH>;
extern template class Action<Messages::Method::DELETE>;
extern template class Action<Messages::Method::POST_MFD>;

} // namespace Cloud::Actions
