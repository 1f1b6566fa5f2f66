// std::bit_cast where the standard library has it, and the compiler's builtin behind it where it
// does not yet (the C++ library of Debian 12's emscripten), so that the core builds for the page
// from the same sources.
#pragma once

#include <bit>
#include <type_traits>

namespace hopvale {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace hopvale
