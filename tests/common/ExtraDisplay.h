#pragma once

#include "common/TiedProcess.h"

#include <QList>
#include <QSize>
#include <QString>

namespace TestEnv {

// A private X server of a chosen size for tests that need a screen other than the run's.
class ExtraDisplay
{
public:
    ExtraDisplay(int width, int height);
    // One X screen per size, in order.
    explicit ExtraDisplay(const QList<QSize>& screens);
    ~ExtraDisplay();
    ExtraDisplay(const ExtraDisplay&) = delete;
    ExtraDisplay& operator=(const ExtraDisplay&) = delete;

    // ":N", or empty when the server did not come up.
    QString name() const { return _name; }

private:
    TiedProcess _server;
    QString _name;
};

} // namespace TestEnv
