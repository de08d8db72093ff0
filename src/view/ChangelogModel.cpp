/*
 * Keeps the dialog's state and creates its line model as a child, so both are destroyed together.
 */
#include "view/ChangelogModel.h"

#include "view/CLModel.h"

namespace VtrlUI {

ChangelogModel::ChangelogModel(QObject* parent)
    : QObject(parent),
      _lines(new CLModel(this))
{
}

QObject* ChangelogModel::CL_Model() const
{
    // Defined here because turning CLModel* into QObject* needs the full class.
    return _lines;
}

void ChangelogModel::setCL_Visible(bool value)
{
    _CL_Visible = value;
    emit CL_VisibleChanged(value);
}

void ChangelogModel::setCL_Version(const QString& value)
{
    _CL_Version = value;
    emit CL_VersionChanged(value);
}

void ChangelogModel::setCL_Date(const QString& value)
{
    _CL_Date = value;
    emit CL_DateChanged(value);
}

} // namespace VtrlUI
