#pragma once

#include <QObject>
#include <QString>

namespace Global {
class IController;
}

namespace Controllers {

// The changelog dialog; it waits in the dialog queue like the other full-window dialogs.
class ChangelogController : public QObject
{
    Q_OBJECT
public:
    explicit ChangelogController(Global::IController* controller, QObject* parent = nullptr);

    void showChangelog(bool force);
    // No changelog source is reachable yet: the text is empty.
    QString fetchChangeLog(bool currentVersion, bool notify);
    void closeChangelog();

signals:
    void changelogShown(bool force);
    void changelogFetched(bool currentVersion, bool notify);
    void changelogClosed();

private:
    Global::IController* _controller;
};

} // namespace Controllers
