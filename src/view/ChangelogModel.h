#pragma once

#include <QObject>

namespace VtrlUI {

// The QML model of the changelog dialog.
class ChangelogModel : public QObject
{
    Q_OBJECT
public:
    explicit ChangelogModel(QObject* parent = nullptr);
};

} // namespace VtrlUI
