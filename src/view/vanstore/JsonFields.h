#pragma once

#include <nlohmann/json.hpp>

#include <QMetaType>
#include <QString>
#include <QVector>

namespace Core::View::Vanstore {

// Reading one member of a service record: a missing or null member (or a record that is not
// an object) gives the default; a member of another type than asked for gives it too.
QString jsonText(const nlohmann::json& record, const char* key);
int jsonInt(const nlohmann::json& record, const char* key, int fallback);
bool jsonBool(const nlohmann::json& record, const char* key, bool fallback);
// The member's ints in order; empty unless it is a non-empty array.
QVector<int> jsonIntList(const nlohmann::json& record, const char* key);

} // namespace Core::View::Vanstore

// Replies travel to the models' thread with queued signals.
Q_DECLARE_METATYPE(nlohmann::json)
