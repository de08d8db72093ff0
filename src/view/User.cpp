#include "view/User.h"

#include "view/UserView.h"

#include <QMetaObject>

namespace Core {

User::User(QObject* parent)
    : QObject(parent),
      _view(new View::UserView(this))
{
}

void User::enablePageSpinner(bool enable)
{
    int count = _pageSpinner.load();
    int next = 0;
    do {
        next = enable ? count + 1 : (count > 0 ? count - 1 : 0);
    } while (!_pageSpinner.compare_exchange_weak(count, next));
    QMetaObject::invokeMethod(
        this, [this, next] { emit pageSpinnerChanged(next); }, Qt::QueuedConnection);
}

} // namespace Core
