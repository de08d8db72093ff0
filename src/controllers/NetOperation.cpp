/*
 * Holds an operation's two callbacks and its latest result; a missing pre-check counts as consent,
 * a missing completion is skipped.
 */
#include "controllers/NetOperation.h"

namespace Controllers {

NetOperation::NetOperation(PreCheck pre, Completion post)
    : _pre(std::move(pre)),
      _post(std::move(post)),
      _result(std::make_shared<Result>())
{
}

bool NetOperation::preExec()
{
    return _pre ? _pre() : true;
}

void NetOperation::postExec()
{
    if (_post)
        _post(_result);
}

void NetOperation::setRefused()
{
    auto refused = std::make_shared<Result>();
    refused->text = "refused";
    _result = std::move(refused);
}

// Builds a new result and swaps it in whole, so a pointer handed out earlier keeps its values.
// Error fields of another JSON type keep their defaults, since `get` would throw on a mismatch.
void NetOperation::setResult(const nlohmann::json& reply, const std::string& text, int status)
{
    auto made = std::make_shared<Result>();
    made->reply = reply;
    made->text = text;
    if (reply.is_object() && reply.contains("error_message") && reply["error_message"].is_string())
        made->errorMessage = reply["error_message"].get<std::string>();
    made->status = status;
    if (reply.is_object() && reply.contains("error_code") && reply["error_code"].is_number_integer())
        made->errorCode = reply["error_code"].get<int>();
    made->success = isSuccess();
    _result = std::move(made);
}

} // namespace Controllers
