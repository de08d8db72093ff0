#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;

namespace Core::UI {

// The first-run tutorial driver; QML registers the overlay item with init.
class Tutor : public QObject
{
    Q_OBJECT
public:
    explicit Tutor(QObject* parent = nullptr);

    void init(QQuickItem* item);
    QQuickItem* item() const;

private:
    QPointer<QQuickItem> _item;
};

} // namespace Core::UI
