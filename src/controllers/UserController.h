#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(userController)

namespace Global {
class IController;
}

namespace Controllers {

// The account's state on the service; updateLanguage runs on a pool thread.
class UserController : public QObject
{
    Q_OBJECT
public:
    explicit UserController(Global::IController* controller, QObject* parent = nullptr);

    // Stores the dash-form code as the current interface language.
    void updateLanguage(const std::string& language);
    int languageUpdates() const { return _languageUpdates.load(); }

    // Blocking: whether sessions stream only from the user's region, told to the service;
    // true when it answered 200. Never on the GUI thread.
    bool updateRegion(bool onlyMyRegion);

    // The free-time notice was acknowledged: recorded for the user's e-mail and in the view.
    void updateRemainingNotification();

    QString currentLanguage() const;
    void setCurrentLanguage(const QString& language);

private:
    Global::IController* _controller;
    mutable std::mutex _lock;
    QString _currentLanguage;
    std::atomic<int> _languageUpdates{0};
};

} // namespace Controllers
