#pragma once
// A first-in, first-out queue in one buffer that is reused: once it has held n items, pushing and
// popping up to n items allocates nothing. Object pools (the flying coins) keep their idle items
// in one, so taking and returning them during play never touches the heap.
#include <cstddef>
#include <utility>
#include <vector>

namespace pp {

template <class T> class RingQueue {
public:
    // Makes room for n items at once, so the first n pushes allocate nothing either.
    void reserve(size_t n) {
        if (n > buffer_.size()) regrow(n);
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push(T value) {
        if (size_ == buffer_.size()) regrow(buffer_.empty() ? 8 : buffer_.size() * 2);
        buffer_[(head_ + size_) % buffer_.size()] = std::move(value);
        ++size_;
    }
    // The oldest item; the queue must not be empty.
    T pop() {
        T value = std::move(buffer_[head_]);
        head_ = (head_ + 1) % buffer_.size();
        --size_;
        return value;
    }
    void clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    void regrow(size_t capacity) {
        std::vector<T> bigger(capacity);
        for (size_t i = 0; i < size_; ++i) bigger[i] = std::move(buffer_[(head_ + i) % buffer_.size()]);
        buffer_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<T> buffer_;
    size_t head_ = 0;
    size_t size_ = 0;
};

} // namespace pp
