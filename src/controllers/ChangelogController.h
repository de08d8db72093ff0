#pragma once

#include "base/Version.h"
#include "view/CLItem.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <chrono>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(changelogController)

namespace Global {
class IController;
}

namespace Controllers {

// The changelog of the client's repository: fetched off the GUI thread, turned into the
// changelog dialog's lines and announced once per version and user. The dialog waits in
// the dialog queue like the other full-window dialogs.
class ChangelogController : public QObject
{
    Q_OBJECT
public:
    static constexpr int cMaxLines = 99;

    explicit ChangelogController(Global::IController* controller, QObject* parent = nullptr);

    // Blocks for at most the time-out, with the client's own User-Agent: for pool threads.
    // The text at the address, empty on failure.
    static QString download(const QString& url, std::chrono::milliseconds timeout);
    // GUI thread: fetches on the global pool; when parse is set and the text arrived, the
    // lines are rebuilt and a newer version is announced. changelogFetched brings the text.
    // thenShow queues the dialog once the fetch is over, with whatever lines it left.
    void fetchChangeLog(bool stable, bool parse, bool thenShow = false);
    // onlyIfNew: queue the dialog only for a version newer than the user has seen, and
    // remember it; otherwise always.
    void showChangelog(bool onlyIfNew);
    void closeChangelog();

    void setTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds timeout() const { return _timeout; }
    // The stable or the latest channel's changelog.
    QString address(bool stable) const;
    Version newestVersion() const { return _newest; }
    const std::vector<VtrlUI::CLItem>& lines() const { return _lines; }

signals:
    void changelogShown(bool onlyIfNew);
    void changelogFetched(const QString& text);
    void changelogClosed();

private:
    void _makeChangeLog(const QString& text);

    Global::IController* _controller;
    QString _baseUrl;
    std::chrono::milliseconds _timeout{10000};
    std::vector<VtrlUI::CLItem> _lines;
    Version _newest;
};

} // namespace Controllers
