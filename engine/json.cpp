/*
 * Parses JSON by handing the library's event parser a builder that assembles the tree itself. A
 * value event asks for the place where the next value belongs, at the root or inside the innermost
 * open container, and stores into it; opening a container also pushes a frame, and closing pops
 * it. An event that returns false ends the parse, with the reason left in the failure record. Both
 * public functions share this path and differ only in the tree type.
 */
#include "engine/json.hpp"

#include <exception>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Builds the tree from the parser's events. The library's own builder inserts object members
// of the ordered flavour with a linear search each (quadratic in the members of one object) and
// follows any nesting; this one keys large objects through a hash index and stops at the bound.
template <class J>
class Builder {
public:
    using string_t = typename J::string_t;
    using object_t = typename J::object_t;
    using array_t = typename J::array_t;

    Builder(J& root, int maxDepth, JsonParseFailure& failure) : root_(root), maxDepth_(maxDepth), failure_(failure) {}

    bool null() { return Put(J(nullptr)); }
    bool boolean(bool v) { return Put(J(v)); }
    bool number_integer(typename J::number_integer_t v) { return Put(J(v)); }
    bool number_unsigned(typename J::number_unsigned_t v) { return Put(J(v)); }
    bool number_float(typename J::number_float_t v, const string_t&) { return Put(J(v)); }
    bool string(string_t& v) { return Put(J(std::move(v))); }
    bool binary(typename J::binary_t& v) { return Put(J::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(J::object()); }
    bool start_array(std::size_t) { return Open(J::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // Id 406 is the library's error for a number too large to represent, such as 1e999;
        // whatever else the parser reports counts as syntax.
        failure_.kind = ex.id == 406 ? JsonParseFailure::Kind::NumberOutOfRange : JsonParseFailure::Kind::Syntax;
        failure_.byte = position;
        failure_.detail = ex.what();
        return false;
    }

private:
    // Members of one object kept with a hash index once it has more than a few.
    static constexpr std::size_t kLinearMembers = 16;
    // One open container. The pointer leads into the parent's storage and stays valid because only
    // the innermost container grows: the parent gets no new member until this frame is popped.
    struct Frame {
        J* value;
        std::unordered_map<std::string, std::size_t> index;  // ordered flavour only
    };

    // Returns where the next value goes: the root, a new array element, or the member named by the
    // last key event. A repeated key yields the existing member, so {"a":1,"b":2,"a":3} ends as
    // a=3, b=2.
    J* Slot() {
        if (stack_.empty()) return &root_;
        Frame& top = stack_.back();
        if (top.value->is_array()) {
            auto& items = top.value->template get_ref<array_t&>();
            items.emplace_back();
            return &items.back();
        }
        auto& members = top.value->template get_ref<object_t&>();
        if constexpr (std::is_same_v<J, nlohmann::ordered_json>) {
            // The ordered map is a vector of pairs underneath: append to it directly.
            using Pairs = std::vector<std::pair<const std::string, J>>;
            Pairs& pairs = static_cast<Pairs&>(members);
            if (pairs.size() < kLinearMembers) {
                for (auto& [k, v] : pairs)
                    if (k == key_) return &v;
            } else {
                // The index is filled from the stored members when a key first arrives with 16 of
                // them present. Later keys are added one by one as their pairs are appended, so
                // the positions stay right.
                if (top.index.empty())
                    for (std::size_t i = 0; i < pairs.size(); ++i) top.index.emplace(pairs[i].first, i);
                if (auto it = top.index.find(key_); it != top.index.end()) return &pairs[it->second].second;
                // Must run before the key is moved into the pair below; pairs.size() is the
                // position that pair is about to take.
                top.index.emplace(key_, pairs.size());
            }
            pairs.emplace_back(std::move(key_), J());
            return &pairs.back().second;
        } else {
            return &members[std::move(key_)];
        }
    }

    bool Put(J&& v) {
        *Slot() = std::move(v);
        return true;
    }

    bool Open(J&& container) {
        // Counts the containers already open, so a limit of 2 accepts [[1]] and refuses the third
        // bracket of [[[1]]]. The byte position stays 0 in this case.
        if (int(stack_.size()) >= maxDepth_) {
            failure_.kind = JsonParseFailure::Kind::TooDeep;
            failure_.detail = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        J* slot = Slot();
        *slot = std::move(container);
        stack_.push_back(Frame{slot, {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    J& root_;
    int maxDepth_;
    JsonParseFailure& failure_;
    std::vector<Frame> stack_;
    std::string key_;
};

template <class J>
std::optional<J> Parse(std::string_view text, JsonParseFailure* failure, int maxDepth) {
    JsonParseFailure local;
    JsonParseFailure& f = failure ? *failure : local;
    // Clears what an earlier call left in a reused record. After a success it still holds the
    // default kind, so callers must judge by the returned optional.
    f = {};
    J root;
    bool ok = false;
    try {
        Builder<J> builder(root, maxDepth, f);
        ok = J::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // The builder throws nothing itself; this is the library or memory giving out.
        f.kind = JsonParseFailure::Kind::Syntax;
        f.detail = e.what();
        ok = false;
    }
    if (!ok) return std::nullopt;
    return root;
}

}  // namespace

std::string JsonParseFailure::Describe(std::size_t textSize) const {
    switch (kind) {
        // This detail was written by Open and holds just the limit, so it can be shown; the syntax
        // message below leaves detail out.
        case Kind::TooDeep: return "the document is " + detail + "; it is not one the game wrote";
        case Kind::NumberOutOfRange:
            return "a number ending at byte " + std::to_string(byte) + " is beyond the range of a double";
        case Kind::Syntax: break;
    }
    return "the text is not valid JSON (stopped at byte " + std::to_string(byte) + " of " + std::to_string(textSize) + ")";
}

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonParseFailure* failure, int maxDepth) {
    return Parse<nlohmann::json>(text, failure, maxDepth);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, JsonParseFailure* failure, int maxDepth) {
    return Parse<nlohmann::ordered_json>(text, failure, maxDepth);
}

}  // namespace engine
