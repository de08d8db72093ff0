#pragma once

#include "ui/Page.h"
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QThreadPool>

Q_DECLARE_LOGGING_CATEGORY(lcGamePage)

namespace VtrlUI {

namespace Pages {

// The game page's object ("cppPage" of game.qml): it shows the user view's current game,
// switches to other games through the store, changes the library and hands starts to the
// game start flow. GUI thread; the refreshes under maintenance run on a pool of its own.
class GamePage : public Page
{
    Q_OBJECT
    Q_PROPERTY(int activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
public:
    GamePage(PageManager* manager, const PageData& data);
    // Waits for the refreshes.
    ~GamePage() override;

    int activeTab() const { return _activeTab; }
    Q_INVOKABLE void setActiveTab(int tab);

    void waitForTasks();
    // The address of the video-thumbnail service, with "%1" for the video id; empty: none.
    // The page starts with the one in the settings.
    void setThumbnailService(const QString& pattern) { _thumbnailService = pattern; }

    Q_INVOKABLE void backClicked();
    Q_INVOKABLE void playClicked();
    Q_INVOKABLE void playClicked(int id, int platformId, bool launchLimit);
    Q_INVOKABLE bool addClicked();
    Q_INVOKABLE bool removeClicked();
    Q_INVOKABLE void addGameClicked(int id);
    Q_INVOKABLE void removeGameClicked(int id);
    Q_INVOKABLE void gameClicked(int id);
    Q_INVOKABLE void searchClicked(int id);
    Q_INVOKABLE void relatedClicked(int pk);
    Q_INVOKABLE void searchChanged(const QString& text);
    Q_INVOKABLE void searchCanceled();
    Q_INVOKABLE void speedTestClicked();
    Q_INVOKABLE void userInfoClicked();
    // Store, trailer and description links: only http and https addresses reach the browser.
    Q_INVOKABLE bool openLink(const QString& link) const;
    // The help centre's page on launch limits; false without a help centre address.
    Q_INVOKABLE bool openLaunchLimitHelp() const;
    // The current game's store link, its JSON quotes taken off.
    Q_INVOKABLE bool openStoreLink() const;
    // The still of a trailer, from the part after "v=" of its address; empty without one.
    Q_INVOKABLE QString trailerThumbnail(const QString& trailer) const;
    // The share of the scroll range one step of a trigger at this raw value moves.
    Q_INVOKABLE static double triggerStep(int value);

signals:
    void activeTabChanged(int value);
    // The game start flow takes it from here.
    void startRequested(int id, int platformId, bool launchLimit);

protected:
    // The page hook before it is hidden.
    void beforeHideImpl() override;

private:
    bool _changeLibrary(bool add, int id, bool related);
    void _switchTo(int id, bool resetTab);
    void _refreshInBackground(int id, bool spinner);
    bool _underMaintenance() const;
    void _showWarning(int textId, int height);

    int _activeTab = 0;
    QString _thumbnailService;
    QThreadPool _pool;
};

} // namespace Pages
} // namespace VtrlUI
