#pragma once

#include <QObject>
#include <QString>

namespace Controllers {

// The clip recorder.
class VideoRecorderController : public QObject
{
    Q_OBJECT
public:
    explicit VideoRecorderController(QObject* parent = nullptr);

    // The clip folder under the user's movies folder, created when missing.
    QString getRecordPath() const;
};

} // namespace Controllers
