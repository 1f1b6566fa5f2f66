// A field's default as the brewer would type it: the tables write defaults with '.', the window
// shows them in the active decimal mark, so that a default reads back as a number under a
// decimal comma too.
#pragma once

#include <string>
#include <string_view>

namespace hopvale {

// canonical with its '.' in DecimalMark(). Throws only std::bad_alloc.
std::string DefaultText(std::string_view canonical);

}  // namespace hopvale
