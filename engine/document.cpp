/*
 * Turns JSON scene and template documents into trees of inert game objects, or into a list of
 * errors. BuildScene and BuildTemplate locate and parse a document; the From variants take it
 * through Guarded into a Checked build, which runs CheckVersion, BuildObject and Finish in that
 * order. BuildObject makes an object, new or cloned from a template, and ConfigureObject applies
 * its keys and recurses into its children. One LoadContext travels through a build with the
 * current object path and field, the errors, and work deferred until the tree exists. Finish runs
 * that work, and a single recorded error fails the build.
 */
#include "engine/document.hpp"

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {
// ConfigureObject reports a key outside this list, so a new object key must be added here as well
// as where it is read. "name", "template" and "merge" are read by BuildObject and MergeChild
// instead.
const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "template", "merge"};

bool KnownObjectKey(const std::string& k) {
    for (auto* key : kObjectKeys)
        if (k == key) return true;
    return false;
}

// Matches the first path segment against the roots and hands the rest to that root's transform:
// "/Canvas/Panel/Title" loses its leading slash, matches a root named "Canvas" and searches it for
// "Panel/Title". When several roots share a name, a failed search moves on to the next one.
GameObject* ResolvePath(const std::vector<GameObject*>& roots, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::unique_ptr<GameObject> CloneInert(const GameObject& src, IdRemap& remap, std::vector<Component*>& made);
}  // namespace

bool DocumentLoader::CheckVersion(const Json& doc, LoadContext& ctx) {
    ctx.objectPath = "";
    ctx.field = "version";
    if (!doc.is_object()) {
        ctx.errors.push_back(ctx.file + ": expected a JSON object at the top");
        return false;
    }
    const std::string expected = " (this engine reads version " + std::to_string(kDocumentVersion) + ")";
    auto version = doc.find("version");
    if (version == doc.end()) {
        ctx.errors.push_back(ctx.file + ": missing \"version\"" + expected);
        return false;
    }
    // The test is on the stored JSON type, so 1.0 and "1" are both refused although they look like
    // version 1.
    if (!version->is_number_integer()) {
        ctx.errors.push_back(ctx.file + ": \"version\" must be a whole number, found " + detail::JsonType(*version) +
                             " (" + version->dump() + ")" + expected);
        return false;
    }
    if (detail::Int32Of(*version) != kDocumentVersion) {
        ctx.errors.push_back(ctx.file + ": version " + version->dump() + " is not supported" + expected);
        return false;
    }
    return true;
}

// Runs one build; a JSON value used the wrong way deep inside (a type error of the library)
// fails the build like any other error instead of leaving the loader.
template <class F>
bool DocumentLoader::Guarded(const std::string& file, F&& build) {
    // An exception unwinds past Finish, so errors collected in the build's LoadContext are lost
    // with it and errors_ holds just the message added here.
    try {
        return build();
    } catch (const std::exception& e) {
        errors_.push_back(file + ": the document could not be read: " + e.what());
        Log::Error(errors_.back());
        return false;
    }
}

// Finds or makes the component for each entry, then sets its enabled flag and fields. A bad entry
// is reported and skipped while the rest are still checked, so one load can report several
// mistakes.
void DocumentLoader::ApplyComponents(GameObject& o, const Json& list, LoadContext& ctx) {
    ctx.field = "components";
    if (!list.is_array()) return ctx.Error("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        ctx.field = "components[" + std::to_string(i) + "]";
        // The order of the tests matters: operator[] on a const Json requires the key to be
        // present, so contains comes first.
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.Error("a component needs a \"type\" name");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        if (!info || !info->create) {
            ctx.Error("unknown component type \"" + type + "\"");
            continue;
        }
        for (auto& [key, _] : cj.items())
            if (key != "type" && key != "fields" && key != "enabled") ctx.Error("unknown key \"" + key + "\"");
        // A nested template's component of the same type is configured in place.
        Component* target = nullptr;
        // The component's exact type must match, not a base class, and with several matches the
        // last live one is used. A second entry of the same type in one list therefore configures
        // the component that the first one made.
        for (auto& c : o.components())
            if (c->Alive() && TypeRegistry::Get().Find(typeid(*c)) == info) target = c.get();
        if (!target) {
            // An object already has a transform, so a "Transform" entry sets up the existing one
            // instead of adding a second.
            if (typeid(Transform) == info->type) {
                target = &o.transform();
            } else {
                auto made = info->create();
                // Taken before ownership moves into the object; it stays valid because moving a
                // unique_ptr does not move the component.
                target = made.get();
                // Inert objects: attaching runs no hooks.
                o.AddComponentInert(std::move(made));
            }
        }
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean())
                target->SetEnabledInert(cj["enabled"].get<bool>());
            else
                ctx.Error("\"enabled\" must be true or false");
        }
        if (!cj.contains("fields")) continue;
        const Json& fields = cj["fields"];
        if (!fields.is_object()) {
            ctx.Error("\"fields\" must be an object");
            continue;
        }
        for (auto& [name, value] : fields.items()) {
            ctx.field = type + "." + name;
            const MemberField<Component>* f = info->FindField(name);
            if (!f) {
                ctx.Error("unknown field of " + type);
                continue;
            }
            f->load(*target, value, ctx);
        }
    }
}

// Makes one object with its whole subtree, still unattached; the caller adopts it or keeps it as a
// root. Without a usable "name" the entry takes its template's name; if it has no template, the
// error is recorded and the build goes on, to find further ones. Null is returned for an entry
// that is not an object or whose template is not a string or cannot be loaded.
std::unique_ptr<GameObject> DocumentLoader::BuildObject(const Json& j, GameObject* parent, LoadContext& ctx) {
    std::string parentPath = ctx.objectPath;
    if (!j.is_object()) {
        ctx.errors.push_back(ctx.file + ": object under '" + parentPath + "': expected a JSON object");
        return nullptr;
    }
    std::unique_ptr<GameObject> o;
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;

    if (j.contains("template")) {
        ctx.field = "template";
        if (!j["template"].is_string()) {
            ctx.Error("expected a template path");
            return nullptr;
        }
        auto tpl = resources_.Load<Template>(j["template"].get<std::string>());
        if (!tpl || !tpl->root) {
            ctx.Error("no template \"" + j["template"].get<std::string>() + "\"");
            return nullptr;
        }
        IdRemap remap;
        std::vector<Component*> made;
        o = CloneInert(*tpl->root, remap, made);
        // Runs after the whole tree is cloned, since a component may refer to an object copied
        // later than itself.
        for (Component* c : made)
            if (const TypeInfo* info = TypeRegistry::Get().Find(typeid(*c)))
                for (auto& f : info->fields) f.remap(*c, remap);
        if (name.empty()) {
            name = o->name();
            ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
        }
    } else {
        if (name.empty()) {
            ctx.field = "name";
            ctx.Error("every object needs a \"name\"");
        }
        o = std::make_unique<GameObject>(name);
    }
    o->SetName(name);
    // ConfigureObject sends children with "merge": true to MergeChild, so true gets here only on a
    // root entry. False is accepted and changes nothing.
    if (j.contains("merge")) {
        ctx.field = "merge";
        if (!j["merge"].is_boolean())
            ctx.Error("\"merge\" must be true or false");
        else if (j["merge"].get<bool>())
            ctx.Error("\"merge\" belongs on a child entry of an object made from a template");
    }
    ConfigureObject(j, *o, ctx);
    ctx.objectPath = parentPath;
    return o;
}

// Applies an entry to a child that the parent already has, through the same ConfigureObject that
// sets up new objects. `j` must be a JSON object, which the caller has checked. If two children
// share the name, the first is changed.
void DocumentLoader::MergeChild(const Json& j, GameObject& parent, LoadContext& ctx) {
    std::string parentPath = ctx.objectPath;
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    if (name.empty()) {
        ctx.field = "name";
        ctx.Error("a merged child needs the \"name\" of the template's child it changes");
    } else if (j.contains("template")) {
        ctx.field = "template";
        ctx.Error("a merged child changes the template's child in place and cannot name a template");
    } else {
        GameObject* target = nullptr;
        std::string names;
        // The same pass collects the names for the error message: children Icon and Label give
        // "Icon", "Label".
        for (auto& ch : parent.children()) {
            if (!target && ch->name() == name) target = ch.get();
            names += (names.empty() ? "\"" : ", \"") + ch->name() + "\"";
        }
        ctx.field = "merge";
        if (!target)
            ctx.Error("no child named \"" + name + "\" to merge into (the children here: " +
                      (names.empty() ? std::string("none") : names) + ")");
        else
            ConfigureObject(j, *target, ctx);
    }
    ctx.objectPath = parentPath;
}

// Applies the keys in a fixed order, whatever their order in the document. An absent key leaves
// the object as it is, which lets the same code adjust a template's copy.
void DocumentLoader::ConfigureObject(const Json& j, GameObject& obj, LoadContext& ctx) {
    GameObject* o = &obj;
    for (auto& [key, _] : j.items()) {
        if (!KnownObjectKey(key)) {
            ctx.field = key;
            ctx.Error("unknown key");
        }
    }
    auto readString = [&](const char* key, auto setter) {
        if (!j.contains(key)) return;
        ctx.field = key;
        if (!j[key].is_string()) return ctx.Error("expected a string");
        setter(j[key].get<std::string>());
    };
    readString("tag", [&](std::string t) { o->SetTag(std::move(t)); });
    if (j.contains("layer")) {
        ctx.field = "layer";
        int layer = 0;
        FieldTraits<int>::Load(j["layer"], layer, ctx);
        o->SetLayer(layer);
    }
    if (j.contains("active")) {
        ctx.field = "active";
        bool on = true;
        FieldTraits<bool>::Load(j["active"], on, ctx);
        o->SetActiveInert(on);
    }
    // Components first: a RectTransform replaces the transform before its values are set.
    if (j.contains("components")) ApplyComponents(*o, j["components"], ctx);
    // Fetched only now, because a reference taken before ApplyComponents could refer to a
    // transform that has since been replaced.
    Transform& t = o->transform();
    if (j.contains("position")) {
        ctx.field = "position";
        // Loading starts from the current value, so whatever Load leaves unwritten keeps its old
        // value instead of becoming zero.
        Vec3 p = t.localPosition();
        FieldTraits<Vec3>::Load(j["position"], p, ctx);
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        ctx.field = "rotation";
        Vec3 e = t.localEulerAngles();
        // A plain number sets the z angle only: 90 on angles (10, 20, 0) gives (10, 20, 90).
        if (j["rotation"].is_number())
            e.z = j["rotation"].get<float>();
        else
            FieldTraits<Vec3>::Load(j["rotation"], e, ctx);
        t.SetLocalEulerAngles(e);
    }
    if (j.contains("scale")) {
        ctx.field = "scale";
        Vec3 s = t.localScale();
        // A plain number scales x and y and sets z to 1, whatever it was: 2 gives (2, 2, 1).
        if (j["scale"].is_number())
            s = {j["scale"].get<float>(), j["scale"].get<float>(), 1};
        else
            FieldTraits<Vec3>::Load(j["scale"], s, ctx);
        t.SetLocalScale(s);
    }
    if (j.contains("children")) {
        ctx.field = "children";
        if (!j["children"].is_array()) {
            ctx.Error("expected a list of objects");
        } else {
            std::string here = ctx.objectPath;
            for (auto& cj : j["children"]) {
                // Reset for each entry, because BuildObject does not restore the path when it
                // returns early over a bad template.
                ctx.objectPath = here;
                // Only a literal true merges. Other entries go to BuildObject, which reports a
                // non-boolean "merge" or an entry that is not an object.
                bool merge = cj.is_object() && cj.contains("merge") && cj["merge"].is_boolean() &&
                             cj["merge"].get<bool>();
                if (merge)
                    MergeChild(cj, *o, ctx);
                else if (auto child = BuildObject(cj, o, ctx))
                    o->AdoptChildInert(std::move(child));
            }
            ctx.objectPath = here;
        }
    }
}

// Copies the errors only after the deferred work has run, so a failure found there counts too. The
// Checked builds call it even after a failed version check, because this is where their errors are
// published and logged.
bool DocumentLoader::Finish(LoadContext& ctx, const std::vector<GameObject*>& roots) {
    // Holds `roots` by reference, so ctx.resolve may be called only while the caller's vector
    // lives.
    ctx.resolve = [&roots](std::string_view path) { return ResolvePath(roots, path); };
    // Moved to a local first, so a function that appends to ctx.deferred cannot invalidate this
    // loop's iterators.
    auto deferred = std::move(ctx.deferred);
    for (auto& fn : deferred) fn();
    errors_ = ctx.errors;
    for (auto& e : errors_) Log::Error(e);
    return errors_.empty();
}

bool DocumentLoader::BuildSceneFrom(const Json& doc, const std::string& file,
                                    std::vector<std::unique_ptr<GameObject>>& roots) {
    errors_.clear();
    return Guarded(file, [&] { return BuildSceneChecked(doc, file, roots); });
}

// `roots` is replaced only after Finish succeeds. On failure the caller's vector is untouched, and
// the objects built so far are destroyed with `built`.
bool DocumentLoader::BuildSceneChecked(const Json& doc, const std::string& file,
                                       std::vector<std::unique_ptr<GameObject>>& roots) {
    LoadContext ctx;
    ctx.file = file;
    ctx.resources = &resources_;
    std::vector<std::unique_ptr<GameObject>> built;
    std::vector<GameObject*> raw;
    if (CheckVersion(doc, ctx)) {
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            ctx.errors.push_back(file + ": a scene needs an \"objects\" list");
        } else {
            for (auto& oj : doc["objects"]) {
                ctx.objectPath.clear();
                if (auto o = BuildObject(oj, nullptr, ctx)) {
                    raw.push_back(o.get());
                    built.push_back(std::move(o));
                }
            }
        }
        for (auto& [key, _] : doc.items())
            if (key != "version" && key != "objects" && key != "comment")
                ctx.errors.push_back(file + ": unknown top-level key \"" + key + "\"");
    }
    if (!Finish(ctx, raw)) return false;
    roots = std::move(built);
    return true;
}

bool DocumentLoader::BuildScene(const std::string& path, std::vector<std::unique_ptr<GameObject>>& roots) {
    auto file = resources_.Find(path, {".json"});
    if (!file) {
        errors_ = {"no scene document \"" + path + "\""};
        Log::Error(errors_.front());
        return false;
    }
    auto doc = resources_.LoadJson(path);
    if (!doc) {
        errors_ = {file->string() + ": not a readable JSON document"};
        return false;
    }
    return BuildSceneFrom(*doc, file->string(), roots);
}

std::shared_ptr<Template> DocumentLoader::BuildTemplateFrom(const Json& doc, const std::string& file) {
    errors_.clear();
    std::shared_ptr<Template> made;
    // If the build throws, `made` stays null, so the caller sees one kind of failure and Guarded's
    // own result is not needed.
    Guarded(file, [&] {
        made = BuildTemplateChecked(doc, file);
        return made != nullptr;
    });
    return made;
}

std::shared_ptr<Template> DocumentLoader::BuildTemplateChecked(const Json& doc, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    ctx.resources = &resources_;
    std::unique_ptr<GameObject> root;
    if (CheckVersion(doc, ctx)) {
        if (!doc.contains("root"))
            ctx.errors.push_back(file + ": a template needs a \"root\" object");
        else
            root = BuildObject(doc["root"], nullptr, ctx);
        for (auto& [key, _] : doc.items())
            if (key != "version" && key != "root" && key != "comment")
                ctx.errors.push_back(file + ": unknown top-level key \"" + key + "\"");
    }
    std::vector<GameObject*> raw;
    // ResolvePath dereferences each root it is given, so a null one must stay out of the list.
    if (root) raw.push_back(root.get());
    // Finish is called first so that the errors are published even when there is no root.
    if (!Finish(ctx, raw) || !root) return nullptr;
    auto t = std::make_shared<Template>();
    t->path = file;
    t->root = std::move(root);
    return t;
}

std::shared_ptr<Template> DocumentLoader::BuildTemplate(const std::string& path) {
    auto doc = resources_.LoadJson(path);
    auto file = resources_.Find(path, {".json"});
    if (!doc || !file) {
        errors_ = {"no readable template document \"" + path + "\""};
        return nullptr;
    }
    return BuildTemplateFrom(*doc, file->string());
}

void DocumentLoader::Install(Resources& resources) {
    Resources* r = &resources;
    resources.RegisterLoader<Template>({".json"}, [r](const std::filesystem::path& file, const std::string& path) {
        // Each load gets its own loader: a nested template is loaded in the middle of the outer
        // build, and a shared loader would have its errors_ overwritten.
        DocumentLoader loader(*r);
        auto doc = r->LoadJson(path);
        if (!doc) return std::shared_ptr<Template>();
        return loader.BuildTemplateFrom(*doc, file.string());
    });
}

namespace {
std::unique_ptr<GameObject> CloneInert(const GameObject& src, IdRemap& remap, std::vector<Component*>& made) {
    return World::CloneTree(src, remap, made);
}
}  // namespace

}  // namespace engine
