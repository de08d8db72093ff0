#pragma once

#include <QObject>
#include <QString>

namespace Global {
class Controller;
}

namespace VtrlUI {

class PageManager;

// The session-end panel's controller ("termCtrl"): turns the application controller's
// session outcomes into the terminate or no-connection page and forwards the rating.
class TERMController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool feedback READ feedback NOTIFY feedbackChanged)
public:
    TERMController(PageManager* pageManager, Global::Controller* controller, QObject* parent = nullptr);

    PageManager* pageManager() const { return _pageManager; }
    Global::Controller* controller() const { return _controller; }

    QString icon() const { return _icon; }
    QString title() const { return _title; }
    QString value() const { return _value; }
    bool feedback() const { return _feedback; }

    // The icon names the pictures of the terminate folder; any other name shows "terminated".
    void showTerminate(const QString& title, const QString& value, const QString& icon, bool feedback);
    void hide();
    // 1 to 5, for the user's last session; sent on the REST pool, the answer is not used.
    Q_INVOKABLE void sendRating(uint rating);

    // The pictures a session end may name.
    static bool isKnownIcon(const QString& icon);

signals:
    void iconChanged(const QString& icon);
    void titleChanged(const QString& title);
    void valueChanged(const QString& value);
    void feedbackChanged(bool feedback);

private:
    PageManager* _pageManager;
    Global::Controller* _controller;
    QString _icon = QStringLiteral("terminated");
    QString _title;
    QString _value;
    bool _feedback = false;
};

} // namespace VtrlUI
