#include "platform/mac/OpenGLChecker.h"

#include "platform/Info.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

Q_LOGGING_CATEGORY(macOpenGL, "MacOS OpenGL Checker")

namespace Platform::Mac {

OpenGLChecker::OpenGLChecker()
{
    _setDefaultFormat();
}

void OpenGLChecker::_setDefaultFormat()
{
    qputenv("QSG_RENDER_LOOP", "basic");
    // A window asked to render does so at the next turn of the event loop, not 5 ms later
    // (Qt's default): a new picture of the stream is painted as soon as it is decoded.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setVersion(cMinMajor, cMinMinor);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setSwapInterval(1);
    QSurfaceFormat::setDefaultFormat(format);
}

bool OpenGLChecker::probe(int& argc, char** argv)
{
    qunsetenv("QT_OPENGL");
    bool ok = false;
    {
        QGuiApplication app(argc, argv);
        ok = _checkOpenGLType();
    }
    if (ok)
        _setupOpenGL();
    return ok;
}

bool OpenGLChecker::_checkOpenGLType()
{
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.create();

    QOpenGLContext context;
    if (!context.create()) {
        qCWarning(macOpenGL) << "Failed to create OpenGL context!";
        return false;
    }
    if (!context.isValid()) {
        qCWarning(macOpenGL) << "OpenGL context is not valid!";
        return false;
    }
    if (!context.makeCurrent(&window)) {
        qCWarning(macOpenGL) << "OpenGL context cannot be made current!";
        return false;
    }

    QOpenGLFunctions* gl = context.functions();
    _renderer = QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    _versionText = QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)));
    const QSurfaceFormat got = context.format();
    _major = got.majorVersion();
    _minor = got.minorVersion();
    _isES = context.isOpenGLES();
    context.doneCurrent();

    // The video renderer needs desktop 3.2 core; a driver that hands out less (or ES,
    // or a compatibility context) would fail later at the first shader.
    const bool enough = !_isES && got.profile() == QSurfaceFormat::CoreProfile &&
                        (_major > cMinMajor || (_major == cMinMajor && _minor >= cMinMinor));
    if (!enough) {
        qCWarning(macOpenGL).nospace() << "OpenGL context is not valid! Got " << _major << "." << _minor
                                       << (_isES ? " ES" : "") << ", need " << cMinMajor << "." << cMinMinor << " core";
        return false;
    }

    Core::Sys::Info::setNameOpenGL(
        QStringLiteral("%1 OpenGL %2.%3 (%4)").arg(_renderer).arg(_major).arg(_minor).arg(_versionText));
    qCInfo(macOpenGL).noquote().nospace()
        << "OpenGL " << _major << "." << _minor << " " << _renderer << "\n\t" << _versionText;

    // Small screens get the whole interface smaller, unless the user chose a scale.
    if (QScreen* screen = window.screen();
        screen && screen->size().width() <= 1299 && !qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "0.85");
    return true;
}

void OpenGLChecker::_setupOpenGL()
{
    qCDebug(macOpenGL) << "Setup dynamic OpenGL";
    qunsetenv("QT_OPENGL");
}

} // namespace Platform::Mac
