// The page's way into the core: a small C API over WebAssembly memory. The page runs
// hopvale-calc itself, in memory, with the arguments and standard input it would be given on a
// command line, so that every text the page shows is the one hopvale-calc prints; and it reads
// the field tables (keys, labels, units, defaults) as one JSON text.
#pragma once

#include <cstddef>

extern "C" {

// Room for a request of size bytes, reused from call to call: the caller writes into it
// `argumentCount` arguments, each ending in a NUL byte, and then the standard input. Null when
// the memory cannot grow so far.
char* hv_buffer(std::size_t size);

// Runs hopvale-calc over the request in hv_buffer (requestSize bytes, argumentCount arguments),
// with '.' as the decimal mark unless an argument says otherwise, and returns its exit status
// (-1 for a request that holds fewer arguments than it says). Its standard output and then its
// standard error are in hv_buffer's room afterwards, hv_output_size and hv_errors_size bytes.
int hv_run(std::size_t argumentCount, std::size_t requestSize);
std::size_t hv_output_size();
std::size_t hv_errors_size();

// A text of a field of the given kind (its "quantity" in the field tables) switched from one unit
// system to the other (0 US, 1 metric) as a window's unit switch switches it, in the given
// decimal mark: the text is the textSize bytes in hv_buffer, and so is the answer afterwards, of
// the size returned.
std::size_t hv_convert(int quantity, int from, int to, char mark, std::size_t textSize);

// The field tables as JSON, a NUL-terminated text that lives as long as the module.
const char* hv_fields();
}
