// What the shape, sorting and pattern minigames share: the kind and the key that a template's
// name carries ("Circulo_rojo(Clone)": kind "Circulo", key "rojo"), setting a placed thing in
// the middle of its new holder, fixing a drag area's arrangement once its things are dealt, and
// the wording of the problems their layout checks report.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "lesson/game.hpp"

namespace minigames::shapes {

// The name up to the first "(", then the part before its first "_" (the whole when none).
std::string KindOf(std::string_view name);
// The name up to the first "(", then the part after its first "_" (empty when none).
std::string KeyOf(std::string_view name);
std::string KindOf(const engine::GameObject& object);
std::string KeyOf(const engine::GameObject& object);
// The template's root name, or "" for an empty entry.
std::string NameOf(const lesson::TemplateRef& t);

// Puts obj at the middle of its parent (its pivot), as a slot or a cell shows what it holds.
void CentreInParent(engine::GameObject& obj);

// Lays out the area's children now with its layout groups and then switches the groups off,
// so that a thing dragged out of the arrangement, or left where it was released, stays where
// the child put it instead of being pulled back into line every frame.
void FreezeLayout(engine::GameObject& area);

// The pools of a layout as its root's ObjectsContainer holds them (empty lists without one).
struct Pools {
    lesson::TemplateList tap, drag, drop, matrix, auxiliar;
};
Pools PoolsOf(const engine::GameObject& layoutRoot);

// The problems a layout check reports, worded alike: "field 'Game.correctTextId': <what>" for
// a field of the template, "column 'CorrectObjects': <what>" for a level row (the lesson's check
// adds the template, the table and the row).
class Problems {
public:
    void Field(std::string_view field, const std::string& what);
    void Column(std::string_view column, const std::string& what);
    std::vector<std::string> take() { return std::move(problems_); }

private:
    std::vector<std::string> problems_;
};

}  // namespace minigames::shapes
