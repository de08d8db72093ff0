#pragma once

#include <string>
#include <vector>

namespace Cloud::Http {

// A multipart/form-data body: text parts and file parts, in order.
struct Multipart
{
    struct Part
    {
        std::string name;
        // The text itself, or the path of the file whose content is sent.
        std::string value;
        bool isFile = false;
    };

    static Part text(const std::string& name, const std::string& value) { return {name, value, false}; }
    static Part file(const std::string& name, const std::string& path) { return {name, path, true}; }

    std::vector<Part> parts;
};

} // namespace Cloud::Http
