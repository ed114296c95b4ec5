#pragma once

#include <concepts>
#include <ranges>

// A range whose elements lead to items of type Item, such as a result set or a
// std::vector<std::shared_ptr<Item>>: the listings walk it in its order and take *element.
template <class Range, class Item>
concept SharedItemRange = std::ranges::forward_range<const Range> &&
    requires(std::ranges::range_reference_t<const Range> element) {
    { *element } -> std::convertible_to<const Item&>;
};
