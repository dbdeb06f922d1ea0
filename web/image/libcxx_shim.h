#pragma once
// Forced into every file of the browser build: the C++ library that comes with the browser
// compiler is older than the language it compiles, and lacks a few C++20 library pieces
// that the sources use. Each is supplied here only while the library has not got it, in
// the smallest form that the sources need.
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_ranges)
#include <functional>
#include <iterator>
namespace std::ranges {
struct identity_projection {
  template <class T>
  constexpr T&& operator()(T&& value) const noexcept {
    return std::forward<T>(value);
  }
};
template <class Range, class Value, class Projection = identity_projection>
constexpr auto find(Range&& range, const Value& value, Projection projection = {}) {
  auto it = std::begin(range);
  for (; it != std::end(range); ++it)
    if (std::invoke(projection, *it) == value) break;
  return it;
}
template <class Range, class Predicate>
constexpr auto count_if(Range&& range, Predicate predicate) {
  typename std::iterator_traits<decltype(std::begin(range))>::difference_type count = 0;
  for (auto&& element : range)
    if (std::invoke(predicate, element)) ++count;
  return count;
}
}  // namespace std::ranges
#endif
