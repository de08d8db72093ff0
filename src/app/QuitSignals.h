#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace Global {

// Turns SIGTERM and SIGINT (a logout, a system shut-down, Ctrl+C) into the application's
// orderly quit on the GUI thread, so that the host hears the session end and the store is
// written. The handler only writes the signal's number into a pipe, which is all a signal
// handler may safely do; the GUI thread reads it and runs quit. One per process, while it
// lives; the default handlers come back when it goes.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    void _onSignalled();

    std::function<void()> _quit;
    QSocketNotifier* _notifier = nullptr;
};

} // namespace Global
