#pragma once

#include "controllers/INetOperation.h"

namespace Controllers {

// What every operation shares; a subclass does the work and says what success is.
class NetOperation : public INetOperation
{
public:
    explicit NetOperation(PreCheck pre = {}, Completion post = {});

    void setPreFn(PreCheck fn) override { _pre = std::move(fn); }
    void setPostFn(Completion fn) override { _post = std::move(fn); }
    ResultPtr result() const override { return _result; }
    bool preExec() override;
    void postExec() override;
    void setRefused() override;

protected:
    void setResult(const nlohmann::json& reply, const std::string& text, int status);

private:
    PreCheck _pre;
    Completion _post;
    ResultPtr _result;
};

} // namespace Controllers
