/*
 * Gives QML the dialog's visibility, version, date and line model. The first three are written
 * through setters that signal; the line model is made once and stays the same object, so only its
 * rows change.
 */
#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// Declared only; users of this header include the class's own header when they call into it.
class CLModel;

// The QML model of the changelog dialog.
class ChangelogModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool CL_Visible READ CL_Visible WRITE setCL_Visible NOTIFY CL_VisibleChanged)
    Q_PROPERTY(QString CL_Version READ CL_Version WRITE setCL_Version NOTIFY CL_VersionChanged)
    Q_PROPERTY(QString CL_Date READ CL_Date WRITE setCL_Date NOTIFY CL_DateChanged)
    Q_PROPERTY(QObject* CL_Model READ CL_Model CONSTANT)
public:
    explicit ChangelogModel(QObject* parent = nullptr);

    // The lines of the changelog, owned here.
    QObject* CL_Model() const;
    // The typed way in for C++ code, which fills the lines through it; QML gets the same object as
    // CL_Model.
    CLModel* lines() const { return _lines; }

    bool CL_Visible() const { return _CL_Visible; }
    void setCL_Visible(bool value);
    QString CL_Version() const { return _CL_Version; }
    void setCL_Version(const QString& value);
    QString CL_Date() const { return _CL_Date; }
    void setCL_Date(const QString& value);

signals:
    void CL_VisibleChanged(bool value);
    void CL_VersionChanged(const QString& value);
    void CL_DateChanged(const QString& value);

private:
    CLModel* _lines;
    bool _CL_Visible = false;
    QString _CL_Version;
    QString _CL_Date;
};

} // namespace VtrlUI
