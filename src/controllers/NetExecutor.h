#pragma once

#include "controllers/INetExecutor.h"

#include <QFutureWatcher>
#include <QObject>

#include <deque>
#include <memory>

namespace Controllers {

// Operations one at a time, in order: the pre-check and the completion on this object's
// thread, only the work on the global pool. A refused operation completes at once with
// "refused"; destroying the executor waits for the running work.
class NetExecutor : public QObject, public INetExecutor
{
    Q_OBJECT
public:
    explicit NetExecutor(QObject* parent = nullptr);
    ~NetExecutor() override;

    bool canExecute() const override { return !_current; }
    void execute(std::unique_ptr<INetOperation> operation) override;

public slots:
    void onFinished();

private:
    void _startNext();

    std::unique_ptr<INetOperation> _current;
    std::deque<std::unique_ptr<INetOperation>> _queue;
    QFutureWatcher<void> _watcher;
};

} // namespace Controllers
