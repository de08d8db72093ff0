/*
 * Reads typed members out of JSON records without throwing on a missing or mistyped one. The
 * readers share one lookup, member, and then check the type themselves before they convert.
 */
#include "view/vanstore/JsonFields.h"

namespace Core::View::Vanstore {

namespace {

// The pointer refers into record, so it is good only while record lives. Null counts as missing.
const nlohmann::json* member(const nlohmann::json& record, const char* key)
{
    if (!record.is_object())
        return nullptr;
    const auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

QString jsonText(const nlohmann::json& record, const char* key)
{
    const nlohmann::json* value = member(record, key);
    if (!value || !value->is_string())
        return {};
    return QString::fromStdString(value->get_ref<const std::string&>());
}

int jsonInt(const nlohmann::json& record, const char* key, int fallback)
{
    const nlohmann::json* value = member(record, key);
    // A number written with a fraction, such as 3.0, is not an integer here and gives the
    // fallback.
    if (!value || !value->is_number_integer())
        return fallback;
    return value->get<int>();
}

bool jsonBool(const nlohmann::json& record, const char* key, bool fallback)
{
    const nlohmann::json* value = member(record, key);
    if (!value || !value->is_boolean())
        return fallback;
    return value->get<bool>();
}

QVector<int> jsonIntList(const nlohmann::json& record, const char* key)
{
    QVector<int> list;
    const nlohmann::json* value = member(record, key);
    if (!value || !value->is_array())
        return list;
    for (const nlohmann::json& element : *value) {
        // Other elements are skipped, not replaced: [1, "x", 3] gives [1, 3].
        if (element.is_number_integer())
            list.push_back(element.get<int>());
    }
    return list;
}

} // namespace Core::View::Vanstore
