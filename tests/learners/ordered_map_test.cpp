// The records' ordered map: against a plain reference, through the size at which it starts
// keeping an index, with erasing, clearing and copies.
#include "learners/ordered_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.hpp"

namespace learners {
namespace {

// Applies the same random operations to the map and to a plain vector, comparing them after every
// step. The fixed seed makes a failure repeat at the same step.
TEST(OrderedMap, AgreesWithAPlainListOfEntriesAtEverySize) {
    OrderedMap<std::string, int> map;
    std::vector<std::pair<std::string, int>> reference;
    engine::Random random;
    random.InitState(7);
    for (int step = 0; step < 4000; ++step) {
        std::string key = "d" + std::to_string(random.Range(0, 300));
        int op = random.Range(0, 10);
        // Looked up before the map changes, so it tells whether the key was present before this
        // step.
        auto it = std::find_if(reference.begin(), reference.end(), [&](auto& e) { return e.first == key; });
        // Every thousandth step empties both, so the map has to grow again after a clear.
        if (step % 1000 == 999) {
            map.clear();
            reference.clear();
        } else if (op < 6) {
            // A missing key starts at 0, which is why the reference appends the step itself.
            map[key] += step;
            if (it == reference.end())
                reference.emplace_back(key, step);
            else
                it->second += step;
        } else if (op < 8) {
            // An insert leaves an existing value alone and returns a pointer to it: a key holding
            // 12 still holds 12.
            auto [value, added] = map.insert(key, -step);
            EXPECT_EQ(added, it == reference.end());
            if (added) reference.emplace_back(key, -step);
            EXPECT_EQ(*value, added ? -step : it->second);
        } else {
            EXPECT_EQ(map.erase(key), it != reference.end());
            if (it != reference.end()) reference.erase(it);
        }
        // The comparison includes the order, so erasing an entry must keep the others in insertion
        // order.
        ASSERT_TRUE(std::equal(map.begin(), map.end(), reference.begin(), reference.end())) << "at step " << step;
        // Probes the key just used, a random one, and "none", which is never inserted.
        for (const std::string& probe : {key, std::string("d") + std::to_string(random.Range(0, 300)), std::string("none")}) {
            auto ref = std::find_if(reference.begin(), reference.end(), [&](auto& e) { return e.first == probe; });
            ASSERT_EQ(map.contains(probe), ref != reference.end()) << probe << " at step " << step;
            if (ref != reference.end()) ASSERT_EQ(map.at(probe), ref->second);
        }
    }
    const OrderedMap<std::string, int> copy = map;
    ASSERT_TRUE(std::equal(copy.begin(), copy.end(), reference.begin(), reference.end()));
    for (const auto& [key, value] : reference) EXPECT_EQ(*copy.get(key), value);
    EXPECT_EQ(copy, map);
    EXPECT_THROW(copy.at("none"), std::out_of_range);
}

}  // namespace
}  // namespace learners
