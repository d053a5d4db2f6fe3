// Scenes and templates as JSON documents under data/ (format in docs/data-format.md).
// Loading checks every component type, field and value against the type registry; an error
// names the file, the object path and the field, and the whole load fails cleanly.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/resources.hpp"

namespace engine {

class Resources;

// A loaded template: an inert object tree that Instantiate copies.
struct Template {
    std::string path;
    std::unique_ptr<GameObject> root;
};

constexpr int kDocumentVersion = 1;

class DocumentLoader {
public:
    explicit DocumentLoader(Resources& resources) : resources_(resources) {}

    // Builds the inert roots of a scene document. False (errors logged) when anything is wrong.
    bool BuildScene(const std::string& path, std::vector<std::unique_ptr<GameObject>>& roots);
    // Builds a template from its document; null (errors logged) when anything is wrong.
    std::shared_ptr<Template> BuildTemplate(const std::string& path);
    // Same, from a JSON document already in memory (tests, tools). `file` names it in messages.
    bool BuildSceneFrom(const Json& doc, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots);
    std::shared_ptr<Template> BuildTemplateFrom(const Json& doc, const std::string& file);

    // Errors of the last build, already logged.
    const std::vector<std::string>& errors() const { return errors_; }

    // Makes Resources load Template by path (files with the .json extension).
    static void Install(Resources& resources);

private:
    std::unique_ptr<GameObject> BuildObject(const Json& j, GameObject* parent, LoadContext& ctx);
    // The keys of an object entry, applied to an object already made (new or from a template).
    void ConfigureObject(const Json& j, GameObject& o, LoadContext& ctx);
    // A child entry with "merge": true changes the parent's child of that name in place.
    void MergeChild(const Json& j, GameObject& parent, LoadContext& ctx);
    void ApplyComponents(GameObject& o, const Json& list, LoadContext& ctx);
    bool CheckVersion(const Json& doc, LoadContext& ctx);
    bool Finish(LoadContext& ctx, const std::vector<GameObject*>& roots);
    bool BuildSceneChecked(const Json& doc, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots);
    std::shared_ptr<Template> BuildTemplateChecked(const Json& doc, const std::string& file);
    template <class F>
    bool Guarded(const std::string& file, F&& build);

    Resources& resources_;
    std::vector<std::string> errors_;
};

// A data asset: a JSON document holding one record, {"version": 1, "fields": {...}}.
// T lists its fields with `static void Describe(FieldList<T>&)`.
// Errors are logged and returned; null when there is any.
template <class T>
std::shared_ptr<T> LoadDataAssetFrom(const Json& doc, const std::string& file, Resources& resources,
                                     std::vector<std::string>& errors) {
    LoadContext ctx;
    ctx.file = file;
    ctx.resources = &resources;
    ctx.field = "fields";
    auto asset = std::make_shared<T>();
    try {
        if (!doc.is_object() || !doc.contains("version") || doc["version"] != kDocumentVersion)
            ctx.errors.push_back(file + ": a data asset needs \"version\": " + std::to_string(kDocumentVersion));
        else if (!doc.contains("fields"))
            ctx.errors.push_back(file + ": a data asset needs a \"fields\" object");
        else
            FieldTraits<T>::Load(doc["fields"], *asset, ctx);
        for (auto& fn : ctx.deferred) fn();
    } catch (const std::exception& e) {
        ctx.errors.push_back(file + ": the document could not be read: " + e.what());
    }
    errors = ctx.errors;
    for (auto& e : errors) Log::Error(e);
    return errors.empty() ? asset : nullptr;
}

// Makes Resources load data assets of record type T by path.
template <class T>
void RegisterDataAsset(Resources& resources) {
    Resources* r = &resources;
    resources.RegisterLoader<T>({".json"}, [r](const std::filesystem::path& file, const std::string& path) {
        auto doc = r->LoadJson(path);
        std::vector<std::string> errors;
        return doc ? LoadDataAssetFrom<T>(*doc, file.string(), *r, errors) : std::shared_ptr<T>();
    });
}

}  // namespace engine
