#pragma once

#include <string>

namespace Core::View::Vanstore {

// The service's game description as the game page may show it: the simple markup of
// styled text (b, i, u, em, strong, br, p, ul, ol, li, h1 to h4, without attributes) and
// links whose address is http or https; every other tag and character of markup is
// escaped, so it shows as text.
std::string simpleMarkup(const std::string& text);

} // namespace Core::View::Vanstore
