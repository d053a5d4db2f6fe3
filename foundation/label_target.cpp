/*
 * Keeps a table of label types with functions to find, write and read them, so text can be placed
 * without knowing the concrete type. Find returns a target holding the label's handle and its
 * table index, and the target's Write and Read use that index to pick the accessors.
 */
#include "foundation/label_target.hpp"

#include <algorithm>

namespace foundation {

std::vector<LabelKinds::Kind>& LabelKinds::Kinds() {
    static std::vector<Kind> kinds;
    return kinds;
}

void LabelKinds::Add(Group group, std::type_index type, std::function<engine::Component*(engine::GameObject&)> find,
                     std::function<void(engine::Component&, const std::string&)> write,
                     std::function<std::string(const engine::Component&)> read) {
    auto& kinds = Kinds();
    Kind k{group, type, std::move(find), std::move(write), std::move(read)};
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& e) { return e.type == type; });
    // Replacing in place keeps the type's position, and with it both its priority in Find and the
    // indices held by existing targets. Entries must not be removed or reordered for the same
    // reason.
    if (it != kinds.end())
        *it = std::move(k);
    else
        kinds.push_back(std::move(k));
}

size_t LabelKinds::count() { return Kinds().size(); }

LabelTarget LabelKinds::Find(engine::GameObject& object, Group group) {
    auto& kinds = Kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].group != group) continue;
        if (engine::Component* c = kinds[i].find(object)) {
            LabelTarget t;
            t.label_ = engine::Handle<engine::Component>(c);
            t.kind_ = int(i);
            return t;
        }
    }
    return {};
}

LabelTarget LabelKinds::FindAny(engine::GameObject& object) {
    LabelTarget t = Find(object, Group::Rich);
    return t ? t : Find(object, Group::Plain);
}

bool LabelKinds::Write(engine::GameObject& object, const std::string& text) {
    LabelTarget t = FindAny(object);
    if (!t) return false;
    t.Write(text);
    return true;
}

void LabelTarget::Write(const std::string& text) const {
    // The label is resolved before the table is consulted, so a dead handle fails before any
    // accessor runs.
    engine::Component& c = label_.Ref();
    LabelKinds::Kinds().at(size_t(kind_)).write(c, text);
}

std::string LabelTarget::Read() const {
    engine::Component& c = label_.Ref();
    return LabelKinds::Kinds().at(size_t(kind_)).read(c);
}

}  // namespace foundation
