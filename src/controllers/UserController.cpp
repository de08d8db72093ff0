#include "controllers/UserController.h"

namespace Controllers {

UserController::UserController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

void UserController::updateLanguage(const std::string& language)
{
    setCurrentLanguage(QString::fromStdString(language));
    ++_languageUpdates;
}

QString UserController::currentLanguage() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _currentLanguage;
}

void UserController::setCurrentLanguage(const QString& language)
{
    std::lock_guard<std::mutex> guard(_lock);
    _currentLanguage = language;
}

} // namespace Controllers
