#pragma once
// A list of weak handles that reads like a list of pointers: an entry whose target has been
// destroyed reads as null. For lists that content fills with things that may go before their
// holder does (the workshop's per-shape lists into a case that is handed over and destroyed), so a
// later look-up finds nothing instead of freed memory. entry() treats a null entry as a miss.
#include "platform/handle.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace pp {

template <class T> class WeakList {
public:
    class Iterator {
    public:
        explicit Iterator(typename std::vector<Weak<T>>::const_iterator at) : at_(at) {}
        T* operator*() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return at_ == o.at_; }

    private:
        typename std::vector<Weak<T>>::const_iterator at_;
    };

    WeakList() = default;
    WeakList(const std::vector<T*>& targets) { assign(targets.begin(), targets.end()); }
    WeakList(std::initializer_list<T*> targets) { assign(targets.begin(), targets.end()); }

    void push_back(T* target) { items_.emplace_back(target); }
    // The i-th target, or null once it has been destroyed.
    T* operator[](size_t i) const { return items_[i].get(); }
    T* at(size_t i) const { return items_.at(i).get(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    Iterator begin() const { return Iterator(items_.begin()); }
    Iterator end() const { return Iterator(items_.end()); }

private:
    template <class It> void assign(It first, It last) {
        items_.clear();
        for (; first != last; ++first)
            items_.emplace_back(*first);
    }
    std::vector<Weak<T>> items_;
};

} // namespace pp
