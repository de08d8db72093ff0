#include "view/UserView.h"

namespace Core::View {

UserView::UserView(QObject* parent)
    : QObject(parent)
{
}

void UserView::setSignedIn(bool value)
{
    _signedIn = value;
    emit signedInChanged(value);
}

} // namespace Core::View
