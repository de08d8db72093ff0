#include "cloud/actions/user/SaveAvatar.h"

namespace Cloud::Actions::User {

SaveAvatar::SaveAvatar(const std::string& picture, int width, int height, int paddingX, int paddingY, Source source)
    : Action("/user/upload/avatar")
{
    using Part = Http::Multipart;
    _form.parts = {Part::text("width", std::to_string(width)), Part::text("height", std::to_string(height)),
                   Part::text("padding_x", std::to_string(paddingX)),
                   Part::text("padding_y", std::to_string(paddingY))};
    if (source == Source::PickedFile) {
        _form.parts.push_back(Part::file("avatar", picture));
    } else {
        // The service's address of a cropped picture ends in its crop: the upload names the
        // whole picture.
        _form.parts.push_back(Part::text("avatar_url", picture.substr(0, picture.find("?crop="))));
    }
}

} // namespace Cloud::Actions::User
