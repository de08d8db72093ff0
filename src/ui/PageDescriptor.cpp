/*
 * Makes a page description copyable although QObject itself is not: copies take the four fields,
 * but no parent and no signal connections.
 */
#include "ui/PageDescriptor.h"

namespace VtrlUI {

PageDescriptor::PageDescriptor(int id, const QString& name, const QString& path, bool synchronous)
    : _id(id),
      _name(name),
      _path(path),
      _synchronous(synchronous)
{
}

PageDescriptor::PageDescriptor(const PageDescriptor& other)
    : QObject(nullptr),
      _id(other._id),
      _name(other._name),
      _path(other._path),
      _synchronous(other._synchronous)
{
}

PageDescriptor& PageDescriptor::operator=(const PageDescriptor& other)
{
    if (this == &other)
        return *this;
    _id = other._id;
    _name = other._name;
    _path = other._path;
    _synchronous = other._synchronous;
    // All fields are set before the first signal, so a slot never sees a half-copied descriptor.
    emit idChanged(_id);
    emit nameChanged(_name);
    emit pathChanged(_path);
    return *this;
}

} // namespace VtrlUI
