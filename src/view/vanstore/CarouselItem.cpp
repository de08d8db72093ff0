/*
 * Builds a banner from one JSON record by reading each field by name with the helpers from
 * JsonFields.h.
 */
#include "view/vanstore/CarouselItem.h"

#include "view/vanstore/JsonFields.h"

namespace Core::View::Vanstore {

// The ids are read with -1 as their fallback and external with false, the same values a
// default-built item has.
CarouselItem::CarouselItem(const nlohmann::json& record)
    : title(jsonText(record, "title")),
      subtitle(jsonText(record, "subtitle")),
      subtitleColor(jsonText(record, "subtitleColor")),
      backgroundImage(jsonText(record, "backgroundImage")),
      backgroundColor(jsonText(record, "backgroundColor")),
      logo(jsonText(record, "logo")),
      mobileImage(jsonText(record, "mobileImage")),
      buttonText(jsonText(record, "buttonText")),
      url(jsonText(record, "url")),
      id(jsonInt(record, "id", -1)),
      appId(jsonInt(record, "appId", -1)),
      external(jsonBool(record, "external", false))
{
}

} // namespace Core::View::Vanstore
