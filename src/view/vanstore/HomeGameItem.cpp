/*
 * Builds a game card from one JSON record, reading each field through the JsonFields helpers, so a
 * missing, null or wrongly typed member leaves a default instead of failing.
 */
#include "view/vanstore/HomeGameItem.h"

#include "view/vanstore/JsonFields.h"

namespace Core::View::Vanstore {

// The id falls back to 0, so records without an integer id share that one.
HomeGameItem::HomeGameItem(const nlohmann::json& record)
    : icon(jsonText(record, "icon")),
      monetization(jsonText(record, "monetizeType")),
      name(jsonText(record, "name")),
      publisher(jsonText(record, "publisher")),
      descriptionUrl(jsonText(record, "descriptionUrl")),
      platform(jsonIntList(record, "platform")),
      genre(jsonIntList(record, "genre")),
      id(jsonInt(record, "id", 0)),
      installed(jsonBool(record, "installed", false)),
      maintenance(jsonBool(record, "maintenance", false)),
      underEula(jsonBool(record, "underEula", false)),
      launchLimit(jsonBool(record, "launchLimit", false)),
      unavailable(jsonBool(record, "unavailable", false)),
      storePromo(jsonText(record, "storePromo"))
{
}

} // namespace Core::View::Vanstore
