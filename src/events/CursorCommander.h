#pragma once

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(cursorCommander)

namespace Platform {
class IPlatform;
}

namespace Core::Events {

// The cursor's clipping to the stream window and the application's override cursors.
class CursorCommander : public QObject
{
    Q_OBJECT
public:
    explicit CursorCommander(Platform::IPlatform* platform, QObject* parent = nullptr);

    bool isCursorClipped() const;
    void setCursorClipping(bool clip);
    void rememberCursorClipping();
    void restoreCursorClipping();
    // Gives the system cursor back: pops every override cursor of the application.
    void shutdown();

private:
    Platform::IPlatform* _platform;
    bool _rememberedClipping = false;
};

} // namespace Core::Events
