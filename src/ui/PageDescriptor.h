#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// A page as QML sees it: its id, a name for log lines, its QML file (relative to the
// configuration's prefix) and whether the file is built synchronously.
class PageDescriptor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id NOTIFY idChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(bool synchronous READ synchronous CONSTANT)
public:
    PageDescriptor(int id, const QString& name, const QString& path, bool synchronous);
    PageDescriptor(const PageDescriptor& other);
    PageDescriptor& operator=(const PageDescriptor& other);

    Q_INVOKABLE int id() const { return _id; }
    Q_INVOKABLE QString name() const { return _name; }
    Q_INVOKABLE QString path() const { return _path; }
    Q_INVOKABLE bool synchronous() const { return _synchronous; }

signals:
    void idChanged(int id);
    void nameChanged(const QString& name);
    void pathChanged(const QString& path);

private:
    int _id;
    QString _name;
    QString _path;
    bool _synchronous;
};

} // namespace VtrlUI
