#pragma once

#include <QProcess>
#include <QString>

namespace TestEnv {

// A private X server of a chosen size for tests that need a screen other than the run's.
class ExtraDisplay
{
public:
    ExtraDisplay(int width, int height);
    ~ExtraDisplay();
    ExtraDisplay(const ExtraDisplay&) = delete;
    ExtraDisplay& operator=(const ExtraDisplay&) = delete;

    // ":N", or empty when the server did not come up.
    QString name() const { return _name; }

private:
    QProcess _server;
    QString _name;
};

} // namespace TestEnv
