#pragma once

#include <QObject>

class NavGroup;

// Attached to an item in QML: the inner navigation group that activating the item enters.
class NavGroupAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(NavGroup* group READ group WRITE setGroup NOTIFY groupChanged)
public:
    explicit NavGroupAttached(QObject* parent = nullptr);

    NavGroup* group() const { return _group; }
    void setGroup(NavGroup* group);

signals:
    void groupChanged();

private:
    NavGroup* _group = nullptr;
};
