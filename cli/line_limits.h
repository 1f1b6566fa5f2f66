// Limits of the batch input.
#pragma once

#include <cstddef>

namespace hopvale::cli {

// The longest batch line kept (bytes before the LF): far beyond any sensible eleven texts, yet
// it bounds the memory of one line.
inline constexpr std::size_t kMaxBatchLineBytes = std::size_t{64} << 20;

// Bytes asked of the input at a time, and the size at which the output is written out.
inline constexpr std::size_t kBatchBlockBytes = std::size_t{1} << 20;

}  // namespace hopvale::cli
