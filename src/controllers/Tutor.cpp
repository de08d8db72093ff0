#include "controllers/Tutor.h"

#include <QQuickItem>

namespace Core::UI {

Tutor::Tutor(QObject* parent)
    : QObject(parent)
{
}

void Tutor::init(QQuickItem* item)
{
    _item = item;
}

QQuickItem* Tutor::item() const
{
    return _item.data();
}

} // namespace Core::UI
