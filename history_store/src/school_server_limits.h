#pragma once
// What the devices keep to when they talk to the school server (docs/server-api.md).

#include <cstddef>

namespace history_store {

// A server that is down or slow holds a lesson at most this long, once in a run: after a
// request that got no answer the program sends nothing more until it is started again.
inline constexpr int connect_timeout_s = 3;
inline constexpr int request_timeout_s = 5;

// The server's limits on a batch of lines: their count, and the body's size (with room for
// the brackets around the lines).
inline constexpr std::size_t batch_lines = 500;
inline constexpr std::size_t batch_bytes = 1024 * 1024 - 1024;

}  // namespace history_store
