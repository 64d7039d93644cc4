#pragma once
// The last few items of a stream, oldest first, in one buffer made at construction: pushing onto a
// full list drops its oldest item, so a record kept for as long as the program runs stays the same
// size and allocates nothing once its items are made.
//
//   RecentList<int> last(3);  // push 1, 2, 3, 4  ->  last[0] == 2, last.back() == 4, last.total() == 4
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace pp {

template <class T> class RecentList {
public:
    explicit RecentList(size_t capacity) : items_(capacity ? capacity : 1) {}

    size_t capacity() const { return items_.size(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Everything pushed since creation or the last clear, dropped items included.
    size_t total() const { return total_; }

    void push(T item) {
        items_[(first_ + size_) % items_.size()] = std::move(item);
        if (size_ < items_.size())
            ++size_;
        else
            first_ = (first_ + 1) % items_.size();
        ++total_;
    }
    void clear() { first_ = size_ = total_ = 0; }

    // 0 is the oldest item kept.
    const T& operator[](size_t i) const { return items_[(first_ + i) % items_.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size_ - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RecentList* list, size_t i) : list_(list), i_(i) {}
        reference operator*() const { return (*list_)[i_]; }
        pointer operator->() const { return &(*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }

    private:
        const RecentList* list_ = nullptr;
        size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    std::vector<T> items_;
    size_t first_ = 0; // where the oldest item is
    size_t size_ = 0;
    size_t total_ = 0;
};

} // namespace pp
