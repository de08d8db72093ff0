#include "common/ExtraDisplay.h"

#include <QElapsedTimer>

#include <unistd.h>

namespace TestEnv {

ExtraDisplay::ExtraDisplay(int width, int height)
    : ExtraDisplay(QList<QSize>{QSize(width, height)})
{
}

ExtraDisplay::ExtraDisplay(const QList<QSize>& screens)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // The server picks a free display number and writes it to the pipe once it accepts clients.
    // Without -noreset it would start afresh (keymap included) whenever its last client leaves.
    _server.setProgram(QStringLiteral("Xvfb"));
    QStringList arguments{QStringLiteral("-displayfd"), QString::number(fds[1]),     QStringLiteral("-dpi"),
                          QStringLiteral("96"),         QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                          QStringLiteral("-noreset")};
    for (int i = 0; i < screens.size(); ++i)
        arguments << QStringLiteral("-screen") << QString::number(i)
                  << QStringLiteral("%1x%2x24").arg(screens[i].width()).arg(screens[i].height());
    _server.setArguments(arguments);
    _server.start();
    ::close(fds[1]);
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    char c = 0;
    while (timer.elapsed() < 10000 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (!number.isEmpty() && c == '\n')
        _name = QStringLiteral(":") + QString::fromLatin1(number);
}

ExtraDisplay::~ExtraDisplay()
{
    _server.terminate();
    if (!_server.waitForFinished(5000))
        _server.kill();
    _server.waitForFinished(2000);
}

} // namespace TestEnv
