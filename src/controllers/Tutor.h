#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <string>

Q_DECLARE_LOGGING_CATEGORY(tutorLog)

class QQuickItem;

namespace Global {
class Conf;
class IController;
} // namespace Global

namespace Core::UI {

// The first-run tutorial driver: reads a scenario of the current language (English when
// there is none), remembers per user how many steps were shown and hands the scenario to
// the overlay, which QML registers with init. GUI thread only.
class Tutor : public QObject
{
    Q_OBJECT
public:
    Tutor(Global::Conf* conf, Global::IController* controller, QObject* parent = nullptr);

    void init(QQuickItem* item);
    QQuickItem* item() const;

    // Shows the scenario when the signed-in user has not seen all of its steps, from the
    // first step not seen.
    void checkState(const QString& scenario);
    // The request of the settings: the whole scenario from its first step. The dialog is
    // queued only when the scenario could be read; false otherwise.
    bool showTutorial(const QString& scenario);
    // Reads the scenario file; false when there is none to show (a forced update pending,
    // no file, or not a list of steps).
    bool getScenarioContent(const QString& scenario);
    // Reads the scenario, records its step count as the user's progress and hands it over.
    void setScenarioFile(const QString& scenario);
    void setScenarioPosition(int position);
    void highlightItem(const QString& objname);
    void setScenario(const QString& content);
    void setScenario(const std::string& content);

    // The steps of the scenario read last.
    int stepCount() const { return _steps; }
    // The user's progress is stored under a digest of the e-mail, never the address itself.
    static QString progressKey(const QString& email);
    int progress(const QString& scenario) const;

private:
    void _present(const QString& scenario);
    void _invoke(const char* function, const QVariant& value);
    QString _email() const;

    Global::Conf* _conf;
    Global::IController* _controller;
    QPointer<QQuickItem> _item;
    QByteArray _content;
    int _steps = 0;
};

} // namespace Core::UI
