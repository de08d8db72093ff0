/*
 * Runs network operations in turn: `execute` appends to the queue, `_startNext` moves the front
 * one into `_current` and, if its pre-check agrees, hands its work to the pool, and `onFinished`
 * completes it and starts the next. A set `_current` is what marks the executor as busy.
 */
#include "controllers/NetExecutor.h"

#include <QtConcurrent>

namespace Controllers {

NetExecutor::NetExecutor(QObject* parent)
    : QObject(parent)
{
    connect(&_watcher, &QFutureWatcher<void>::finished, this, &NetExecutor::onFinished);
}

NetExecutor::~NetExecutor()
{
    // The pool works through a raw pointer into `_current`, so the members have to outlive the
    // running work.
    _watcher.waitForFinished();
}

void NetExecutor::execute(std::unique_ptr<INetOperation> operation)
{
    if (!operation)
        return;
    _queue.push_back(std::move(operation));
    if (!_current)
        _startNext();
}

void NetExecutor::_startNext()
{
    while (!_current && !_queue.empty()) {
        _current = std::move(_queue.front());
        _queue.pop_front();
        if (_current->preExec()) {
            INetOperation* running = _current.get();
            _watcher.setFuture(QtConcurrent::run([running] { running->exec(); }));
            return;
        }
        // Refused: its completion hears so, and the next one starts at once.
        std::unique_ptr<INetOperation> refused = std::move(_current);
        refused->setRefused();
        refused->postExec();
    }
}

void NetExecutor::onFinished()
{
    if (!_current)
        return;
    // Emptied before the completion runs, so a completion that calls `execute` finds the executor
    // free.
    std::unique_ptr<INetOperation> done = std::move(_current);
    done->postExec();
    done.reset();
    _startNext();
}

} // namespace Controllers
