#pragma once

#include <cstddef>

namespace merrowin {

namespace detail {
// Asks the system to back the whole large pages inside [data, data + bytes) with large pages
// when they are first touched; only a hint, which systems without it ignore.
void AdviseLargePages(const void* data, std::size_t bytes);
}  // namespace detail

// Reserves room for `count` elements, a reservation of megabytes in large pages. Filling
// buffers of tens of megabytes is otherwise dominated by the first touch of every small page,
// most of all on virtual machines.
template <class Container>
void ReserveLarge(Container& container, std::size_t count) {
  container.reserve(count);
  detail::AdviseLargePages(container.data(), container.capacity() * sizeof(*container.data()));
}

}  // namespace merrowin
