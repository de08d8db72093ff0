#pragma once

#include <QObject>

#include <atomic>

namespace Core {

namespace View {
class UserView;
}

// The signed-in user's session state. The page spinner is raised and lowered from
// pool threads as well as the GUI thread.
class User : public QObject
{
    Q_OBJECT
public:
    explicit User(QObject* parent = nullptr);

    View::UserView* view() const { return _view; }

    int pageSpinner() const { return _pageSpinner.load(); }
    // true counts up, false counts down; the count never goes below 0. Thread-safe;
    // pageSpinnerChanged arrives on this object's thread.
    void enablePageSpinner(bool enable);

signals:
    void pageSpinnerChanged(int count);

private:
    View::UserView* _view;
    std::atomic<int> _pageSpinner{0};
};

} // namespace Core
