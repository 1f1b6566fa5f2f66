// The one failure of reading a recipe file: the file is refused whole, and the message names the
// element, the member or the line where the reading stopped, so that the brewer can find it.
#pragma once

#include <string>

#include "base/exception.h"

namespace hopvale::recipe {

class RecipeError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "RecipeError"; }
};

// The bounds every reader holds a file to before it trusts a byte of it: no brewer's recipe comes
// near them, and a file past them is either not a recipe or built to exhaust the reader.
inline constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
inline constexpr int kMaxDepth = 32;

}  // namespace hopvale::recipe
