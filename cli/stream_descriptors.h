// The system's descriptor calls under the standard streams (streams.cpp), one file per system,
// chosen by CMake: streams_posix.cpp, streams_windows.cpp.
#pragma once

#include <cstddef>

namespace hopvale::cli::descriptors {

// Reads up to capacity (at most INT_MAX) bytes: the count read, 0 at the end of the input, -1
// on failure with errno set.
long Read(int descriptor, char* buffer, std::size_t capacity);
// Writes up to count (at most INT_MAX) bytes: the count written, -1 on failure with errno set.
long Write(int descriptor, const char* bytes, std::size_t count);
// After a failed call, whether it is worth another try (errno tells): an interrupted call, or a
// descriptor set not to block (by whoever shares it) once it is ready for writing or reading.
bool WaitAndRetry(int descriptor, bool writing);
bool IsTerminal(int descriptor);

}  // namespace hopvale::cli::descriptors
