#pragma once

#include <QObject>

namespace Core::View {

// What QML sees of the signed-in user ("theUser").
class UserView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY signedInChanged)
public:
    explicit UserView(QObject* parent = nullptr);

    bool signedIn() const { return _signedIn; }
    void setSignedIn(bool value);

signals:
    void signedInChanged(bool value);

private:
    bool _signedIn = false;
};

} // namespace Core::View
