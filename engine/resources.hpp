// Resources by path without extension ("ui/buttons/ok"), looked up in an ordered list of data roots
// (the source data folder, then the generated data): the first root that has the file wins.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Main thread only. A path never leaves the data roots: "..", absolute paths and symlinks that
// point outside a root are refused with an error naming the path.
class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots = {});

    // Replacing the roots empties the cache (the same path may now name another file).
    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    // "\" and "/" both separate folders; duplicate separators and "." collapse; ".." pops a folder.
    // nullopt for an empty path, an absolute one (or a drive letter), or a ".." above the root.
    static std::optional<std::string> Normalise(std::string_view path);

    // The file for the path: each root in order, and in each root each extension in order
    // (".png" or "png"; "" means the name as given). nullopt when nothing matches (silently) or
    // when the path is refused (an error).
    std::optional<std::filesystem::path> Find(std::string_view path, const std::vector<std::string>& extensions) const;

    // A file with any extension, or a folder, in any root.
    bool Exists(std::string_view path) const;

    // Resource paths (no extension) of the files directly in the folder, across all roots; sorted,
    // without duplicates, hidden files skipped. "" lists the top of the roots.
    std::vector<std::string> List(std::string_view folder) const;

    // Text from .txt, .csv or .json (in that order), a UTF-8 byte-order mark removed.
    // Missing: a warning naming the path, nullopt.
    std::optional<std::string> LoadText(std::string_view path) const;

    // A .json file, parsed by ParseJson (engine/json.hpp). A parse error, a number beyond the
    // range of a double or nesting past the bound logs the file and the byte position.
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;

    // Installs the loader for T (sprites, audio clips, templates, data assets...), replacing any
    // previous one and dropping T's cached objects. A loader receives the file found and the
    // normalised resource path; it returns null (after logging why) when the file is unusable,
    // and an exception it throws is logged with the file.
    template <class T>
    void RegisterLoader(std::vector<std::string> extensions,
                        std::function<std::shared_ptr<T>(const std::filesystem::path& file,
                                                         const std::string& resourcePath)> loader) {
        RegisterErased(typeid(T), std::move(extensions),
                       [loader = std::move(loader)](const std::filesystem::path& file, const std::string& path) {
                           return std::shared_ptr<void>(loader(file, path));
                       });
    }

    // The object for the path, shared and cached by (T, normalised path) until the first scene
    // load after nothing else holds it (ReleaseUnused). Null when the path is
    // refused or no loader is registered for T (errors), when no file exists (a warning: callers
    // decide whether that is an error), or when the loader fails or needs its own resource back
    // (a cycle). Failures are not cached.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    void ClearCache() { cache_.clear(); }
    // Drops the cached objects that nothing outside the cache holds any more: what the scene
    // that just went used alone. The engine calls it after every scene load, so a scene's
    // sprites, sounds and templates live while something uses them, and the next scene starts
    // without the last one's. Returns how many were dropped.
    size_t ReleaseUnused();
    size_t CachedCount() const { return cache_.size(); }

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)>;
    struct LoaderEntry {
        std::vector<std::string> extensions;
        ErasedLoader load;
    };

    void RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    std::optional<std::string> NormaliseOrLog(std::string_view path) const;
    // refused is set when the lookup was refused (already logged) rather than merely unmatched.
    std::optional<std::filesystem::path> FindNormalised(const std::string& path,
                                                        const std::vector<std::string>& extensions,
                                                        bool& refused) const;

    std::vector<std::filesystem::path> roots_;
    std::map<std::type_index, LoaderEntry> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::set<std::pair<std::type_index, std::string>> loading_;  // loads in progress, to catch cycles
};

}  // namespace engine
