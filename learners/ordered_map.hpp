// A small map that keeps its entries in the order they were added. The profile document writes
// grades, exercises and days in creation order, so the records keep that order. Most maps hold a
// handful of entries and are searched by a linear scan; a map that grows past a few dozen (the
// days of an exercise played every day for years) also keeps a hash index, so that reading a
// long history and recording today's round stay linear and constant time. Copies are plain
// vector copies (the save hands a copy of the profile to the writer thread).
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace learners {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    // Iterators give the entries in order; a key must never be changed through one.
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        slots_.clear();
    }

    iterator find(const K& key) { return entries_.begin() + Position(key); }
    const_iterator find(const K& key) const { return entries_.begin() + Position(key); }
    bool contains(const K& key) const { return Position(key) != entries_.size(); }

    // The value under key; throws std::out_of_range when there is none.
    V& at(const K& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no entry for the key");
        return it->second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no entry for the key");
        return it->second;
    }
    V* get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    // The value under key, appended (default-constructed) when absent.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        return Append(key, V{});
    }
    // Appends the entry unless the key is present; returns the value under the key and whether
    // it was added.
    std::pair<V*, bool> insert(K key, V value) {
        auto it = find(key);
        if (it != end()) return {&it->second, false};
        return {&Append(std::move(key), std::move(value)), true};
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        entries_.erase(it);
        Reindex();
        return true;
    }

    // Equal entries in the same order.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    // Up to this many entries a scan is as quick as hashing.
    static constexpr size_t kScanned = 32;
    static constexpr uint32_t kEmpty = 0;

    // Index of the entry with the key, or size() when there is none.
    size_t Position(const K& key) const {
        if (slots_.empty()) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key) return i;
            return entries_.size();
        }
        const size_t mask = slots_.size() - 1;
        for (size_t s = std::hash<K>{}(key) & mask;; s = (s + 1) & mask) {
            uint32_t slot = slots_[s];
            if (slot == kEmpty) return entries_.size();
            if (entries_[slot - 1].first == key) return slot - 1;
        }
    }

    V& Append(K key, V value) {
        entries_.emplace_back(std::move(key), std::move(value));
        if (!slots_.empty() && entries_.size() * 2 <= slots_.size())
            Place(entries_.size() - 1);
        else if (entries_.size() > kScanned)
            Reindex();
        return entries_.back().second;
    }

    // Open addressing, at most half full: slot values are entry index + 1, 0 is free.
    void Place(size_t entry) {
        const size_t mask = slots_.size() - 1;
        size_t s = std::hash<K>{}(entries_[entry].first) & mask;
        while (slots_[s] != kEmpty) s = (s + 1) & mask;
        slots_[s] = uint32_t(entry + 1);
    }

    void Reindex() {
        slots_.clear();
        if (entries_.size() <= kScanned) return;
        size_t capacity = 64;
        while (capacity < entries_.size() * 4) capacity *= 2;
        slots_.assign(capacity, kEmpty);
        for (size_t i = 0; i < entries_.size(); ++i) Place(i);
    }

    std::vector<value_type> entries_;
    std::vector<uint32_t> slots_;  // empty while the map is small
};

}  // namespace learners
