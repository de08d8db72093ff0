#pragma once

#include <string>

namespace Core::Net {

// Stream hosts and gateways come in pairs whose names differ in one number: two word
// characters, the number, then the rest of the name. An odd number pairs with the one below
// it, an even one with the one above. Empty when the name has no twin; an address literal
// (192.168.0.10, ::1) never has one.
std::string twinHost(const std::string& host);

} // namespace Core::Net
