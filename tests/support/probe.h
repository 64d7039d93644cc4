/*
 * Lets a test see in what order a component's hooks are called. Each Probe appends its object's
 * name, a colon and the hook to a Journal that several probes may share, so their lines interleave
 * in call order.
 */
#pragma once
// A component that records its hooks, shared by the tests.
#include "platform/component.h"

#include <string>
#include <vector>

namespace pp::test {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    bool has(const std::string& s) const {
        for (const auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int count(const std::string& s) const {
        int n = 0;
        for (const auto& l : lines)
            n += l == s;
        return n;
    }
    int indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        // An absent line gives -1, which is below every real index, so a check of order with <
        // needs has() as well.
        return -1;
    }
};

class Probe : public Component {
public:
    explicit Probe(Journal& j) : journal(j) {}
    // Held by reference, so the journal must outlive the probe: the destroy hook still writes to
    // it.
    Journal& journal;
    std::string label() const { return object().name; }
    std::function<void(Probe&)> onStart, onUpdate, onAwake;

protected:
    void awake() override {
        // Logged before the callback runs, so whatever the callback sets off is journalled after
        // this line.
        journal.add(label() + ":awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { journal.add(label() + ":enable"); }
    void start() override {
        journal.add(label() + ":start");
        if (onStart) onStart(*this);
    }
    void update() override {
        journal.add(label() + ":update");
        if (onUpdate) onUpdate(*this);
    }
    void onDisable() override { journal.add(label() + ":disable"); }
    void onDestroy() override { journal.add(label() + ":destroy"); }
};

} // namespace pp::test
