#pragma once

#include "controllers/INetOperation.h"

namespace Controllers {

// What every operation shares; a subclass does the work and says what success is.
class NetOperation : public INetOperation
{
public:
    explicit NetOperation(PreFn pre = {}, PostFn post = {});

    void setPreFn(PreFn fn) override { _pre = std::move(fn); }
    void setPostFn(PostFn fn) override { _post = std::move(fn); }
    std::shared_ptr<Result> result() const override { return _result; }
    bool preExec() override;
    void postExec() override;
    void setRefused() override;

protected:
    void setResult(const nlohmann::json& reply, const QString& text, int status);

private:
    PreFn _pre;
    PostFn _post;
    std::shared_ptr<Result> _result;
};

} // namespace Controllers
