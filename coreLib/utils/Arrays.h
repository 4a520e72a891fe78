#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace corelib {

class Arrays {
public:
    Arrays() = delete;

    // True when an element equals the value (the element type's own equality, no conversion).
    template <class T, class V>
    static bool contains(const std::vector<T>& list, const V& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }

    // Moves the elements, in random order, into a new list and leaves the argument empty. Each pick
    // takes slotFor(r, n) of the n elements left, r drawn from the run's random source.
    template <class T>
    static std::vector<T> shuffle(std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        while (!list.empty()) {
            const auto at = list.begin() + static_cast<std::ptrdiff_t>(slotFor(draw(), list.size()));
            result.push_back(std::move(*at));
            list.erase(at);
        }
        return result;
    }

    // The index nearest to r x (n - 1), a half going up: the first and last slots come up half as
    // often as those between them.
    static std::size_t slotFor(double r, std::size_t n);

private:
    // Uniform in [0, 1), from the current Runtime's random source.
    static double draw();
};

}  // namespace corelib
