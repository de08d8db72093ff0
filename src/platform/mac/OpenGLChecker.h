#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(macOpenGL)

namespace Platform::Mac {

// Checks, before the real application exists, that an OpenGL 3.2 core context can be
// made current, and records the driver for the status report.
class OpenGLChecker
{
public:
    OpenGLChecker();

    bool probe(int& argc, char** argv);

    static constexpr int cMinMajor = 3;
    static constexpr int cMinMinor = 2;

private:
    static void _setDefaultFormat();
    bool _checkOpenGLType();
    void _setupOpenGL();

    QString _renderer;
    QString _versionText;
    int _major = 0;
    int _minor = 0;
    bool _isES = false;
};

} // namespace Platform::Mac
