#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Appends to a record kept for looking back a little (sounds played, haptic requests, analytics
// calls): once it holds `kept` items the older half goes, so a run of hours keeps only the latest
// and pays for the move once every kept / 2 appends.
template <class T>
void AppendRecent(std::vector<T>& record, T item, size_t kept) {
    // The whole room at the first append: the record never grows once it is in use.
    if (record.capacity() < kept) record.reserve(kept);
    if (record.size() >= kept) record.erase(record.begin(), record.begin() + std::ptrdiff_t(kept / 2));
    record.push_back(std::move(item));
}

}  // namespace engine
