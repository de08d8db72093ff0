#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Peers {

// Stands in for the user's browser: the sign-in opens its authorization address here
// (QDesktopServices hands "https" addresses to it once it is installed with
// setUrlHandler), and what the browser then does runs on a thread of its own, as it would
// in a real one.
class Browser : public QObject
{
    Q_OBJECT

public:
    struct Page
    {
        long status = 0;
        QByteArray body;
    };
    using Act = std::function<void(Browser&, const QUrl& authorization)>;

    ~Browser() override;

    void setAct(Act act);
    // The address last opened, once as many as count have been.
    QUrl waitOpened(int count);
    QList<Page> pages() const;
    bool waitPages(int count);
    // A plain GET, as the browser follows a redirect; status 0 when nothing answered.
    Page visit(const QUrl& url);

public slots:
    void open(const QUrl& url);

private:
    static size_t _keep(char* data, size_t size, size_t count, void* body);

    mutable std::mutex _lock;
    std::condition_variable _changed;
    Act _act;
    std::vector<QUrl> _opened;
    QList<Page> _pages;
    std::vector<std::thread> _threads;
};

} // namespace Peers
