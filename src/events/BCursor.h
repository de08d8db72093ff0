#pragma once

#include <QByteArray>
#include <QCursor>

namespace VtrlUI {

// A cursor made from a Windows cursor file (.cur), as the remote machine sends them.
class BCursor : public QCursor
{
public:
    explicit BCursor(const QByteArray& file);

private:
    static QCursor _createCursor(const QByteArray& file);
};

} // namespace VtrlUI
