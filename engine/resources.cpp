/*
 * Finds, reads and caches data files by relative path across an ordered list of root folders. Each
 * public lookup first normalises its path, then probes the roots in order and checks that what it
 * found still lies inside its root once links are resolved. Typed loads go through LoadErased,
 * which runs the loader registered for the type and caches the result by type and normalised path;
 * text and JSON are read afresh on each call. Failures are logged and come back as an empty
 * result, not as an exception from a loader.
 */
#include "engine/resources.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/json.hpp"
#include "engine/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Quote(std::string_view text) {
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

// The demangled name is a malloc'd buffer that the caller must free; if demangling fails, the raw
// type name is used.
std::string TypeName(std::type_index type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

std::string JoinExtensions(const std::vector<std::string>& extensions) {
    std::string text;
    for (const auto& ext : extensions) text += (text.empty() ? "" : ", ") + (ext.empty() ? "(none)" : ext);
    return text;
}

// Accepts "png" and ".png" alike; an empty extension stays empty, so it matches a file name
// without one.
std::string WithDot(const std::string& ext) { return ext.empty() || ext[0] == '.' ? ext : "." + ext; }

// Whether an existing file or folder, once links are resolved, lies inside the root.
bool Contained(const fs::path& root, const fs::path& entry) {
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec) return false;
    fs::path target = fs::canonical(entry, ec);
    if (ec) return false;
    // Compares whole path components, so /data2/x does not count as inside /data. The
    // four-iterator form also copes with a target shorter than the root.
    auto [rootEnd, targetEnd] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return rootEnd == base.end();
}

void LogEscape(std::string_view path, const fs::path& entry) {
    Log::Error("Resources: refused " + Quote(path) + ": " + Quote(entry.string()) +
               " resolves outside its data root; replace the link with the file itself");
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Checks the input stream only: inserting an empty file's buffer sets the fail bit on the
    // output stream, and an empty file must still give an empty string.
    if (!in || in.bad()) {
        Log::Error("Resources: cannot read " + Quote(file.string()));
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

void Resources::SetRoots(std::vector<fs::path> roots) {
    roots_ = std::move(roots);
    // Cached objects came from the old roots, where the same path may name a different file.
    // Registered loaders stay.
    cache_.clear();
}

// Reduces a path to one spelling, which also serves as cache key: "a\\b/./c/" and "a/x/../b/c"
// both become "a/b/c". Absolute paths, drive prefixes, embedded NULs and paths that reduce to
// nothing are refused.
std::optional<std::string> Resources::Normalise(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    if (path[0] == '/' || path[0] == '\\') return std::nullopt;
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') return std::nullopt;
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." with nothing left to remove would climb above the root, as in "a/../../b".
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string result;
    for (auto part : parts) (result += result.empty() ? "" : "/") += part;
    return result;
}

std::optional<std::string> Resources::NormaliseOrLog(std::string_view path) const {
    auto normal = Normalise(path);
    if (!normal)
        Log::Error("Resources: refused " + Quote(path) +
                   ": give a relative path inside the data folder (no leading '/', no '..' above it)");
    return normal;
}

// Expects a path that Normalise has accepted. The root order outranks the extension order: with
// .txt before .json, x.json in the first root still beats x.txt in the second. `refused` tells the
// caller that an escaping link was already logged, so it doesn't also warn that nothing was found.
std::optional<fs::path> Resources::FindNormalised(const std::string& path, const std::vector<std::string>& extensions,
                                                  bool& refused) const {
    refused = false;
    std::error_code ec;
    for (const auto& root : roots_) {
        for (const auto& ext : extensions) {
            fs::path candidate = root / (path + WithDot(ext));
            // Errors are ignored on purpose of the search: an entry that can't be examined counts
            // as absent and the next candidate is tried.
            if (!fs::is_regular_file(candidate, ec)) continue;
            if (!Contained(root, candidate)) {
                LogEscape(path, candidate);
                refused = true;
                return std::nullopt;
            }
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> Resources::Find(std::string_view path, const std::vector<std::string>& extensions) const {
    auto normal = NormaliseOrLog(path);
    if (!normal) return std::nullopt;
    bool refused;
    return FindNormalised(*normal, extensions, refused);
}

// True for a folder or for a file whose name without extension equals the last path part, whatever
// the extension. The first match decides: if it escapes its root, later roots aren't tried.
bool Resources::Exists(std::string_view path) const {
    auto normal = NormaliseOrLog(path);
    if (!normal) return false;
    std::error_code ec;
    for (const auto& root : roots_) {
        fs::path entry = root / *normal;
        if (fs::is_directory(entry, ec)) {
            if (Contained(root, entry)) return true;
            LogEscape(*normal, entry);
            return false;
        }
        const std::string leaf = entry.filename().string();
        // A missing parent folder sets ec, which skips the loop and moves on to the next root.
        fs::directory_iterator it(entry.parent_path(), ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (it->path().stem().string() != leaf || !fs::is_regular_file(it->path(), ec)) continue;
            if (Contained(root, it->path())) return true;
            LogEscape(*normal, it->path());
            return false;
        }
    }
    return false;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    std::string prefix;
    if (!folder.empty()) {
        auto normal = NormaliseOrLog(folder);
        if (!normal) return {};
        prefix = *normal + "/";
    }
    // The set sorts the names and merges duplicates, so apple.png and apple.txt, or the same name
    // in two roots, give one entry.
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& root : roots_) {
        fs::path dir = prefix.empty() ? root : root / prefix;
        if (!fs::is_directory(dir, ec)) continue;
        if (!Contained(root, dir)) {
            LogEscape(folder, dir);
            // Unlike a lookup, a listing skips an escaping entry and carries on with the rest.
            continue;
        }
        fs::directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (file.filename().string().starts_with('.') || !fs::is_regular_file(file, ec)) continue;
            if (!Contained(root, file)) {
                LogEscape(prefix + file.filename().string(), file);
                continue;
            }
            // Keeps the folder prefix and drops the extension, the form in which the lookups take
            // a path.
            names.insert(prefix + file.stem().string());
        }
    }
    return {names.begin(), names.end()};
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    static const std::vector<std::string> kExtensions{".txt", ".csv", ".json"};
    auto normal = NormaliseOrLog(path);
    if (!normal) return std::nullopt;
    bool refused;
    auto file = FindNormalised(*normal, kExtensions, refused);
    if (!file) {
        if (!refused) Log::Warning("Resources: no text resource " + Quote(*normal) + " (.txt, .csv, .json) in the data roots");
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    // Strips a UTF-8 byte order mark so it doesn't become part of the first line or field.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
    auto normal = NormaliseOrLog(path);
    if (!normal) return std::nullopt;
    bool refused;
    auto file = FindNormalised(*normal, {".json"}, refused);
    if (!file) {
        if (!refused) Log::Warning("Resources: no JSON resource " + Quote(*normal) + " (.json) in the data roots");
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    JsonParseFailure failure;
    auto doc = ParseJson(*text, &failure);
    if (!doc) {
        // Only syntax failures are reported with a byte position; other kinds describe themselves,
        // given the text's size.
        if (failure.kind != JsonParseFailure::Kind::Syntax)
            Log::Error("Resources: " + Quote(file->string()) + " is refused: " + failure.Describe(text->size()));
        else
            Log::Error("Resources: " + Quote(file->string()) + " is not valid JSON at byte " +
                       std::to_string(failure.byte) + ": " + failure.detail);
    }
    return doc;
}

size_t Resources::ReleaseUnused() {
    // Objects may hold others (a template its sprites): repeat until nothing more goes.
    size_t dropped = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            // A count of one means the cache is the sole owner. Dropping a template can bring a
            // sprite visited earlier in this pass down to one, which the next pass then collects.
            if (it->second.use_count() == 1) {
                it = cache_.erase(it);
                ++dropped;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader) {
    loaders_[type] = LoaderEntry{std::move(extensions), std::move(loader)};
    // Objects made by the previous loader leave the cache, so the next load uses the new one;
    // holders of the old objects keep them.
    std::erase_if(cache_, [&](const auto& entry) { return entry.first.first == type; });
}

// Checks the cache before looking for a loader or file. Only successes are cached, so a failed
// load is tried again on the next call.
std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    auto normal = NormaliseOrLog(path);
    if (!normal) return nullptr;
    auto key = std::make_pair(type, *normal);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        Log::Error("Resources: cannot load " + Quote(*normal) + ": no loader is registered for " + TypeName(type));
        return nullptr;
    }
    bool refused;
    auto file = FindNormalised(*normal, loader->second.extensions, refused);
    if (!file) {
        if (!refused)
            Log::Warning("Resources: no " + TypeName(type) + " resource " + Quote(*normal) + " (" +
                         JoinExtensions(loader->second.extensions) + ") in the data roots");
        return nullptr;
    }
    // The key is present only while its loader runs, so finding it here means that loader asked,
    // directly or through others, for its own result.
    if (loading_.contains(key)) {
        Log::Error("Resources: " + Quote(file->string()) + " needs itself to load (a cycle of " + TypeName(type) +
                   " resources); break the cycle");
        return nullptr;
    }
    // A copy, so that a loader that registers loaders or loads nested resources stays valid.
    ErasedLoader load = loader->second.load;
    loading_.insert(key);
    // Removes the key on every way out, including the returns in the catch blocks; otherwise a
    // failed load would look like a cycle the next time. It refers to `key`, which is declared
    // earlier and so outlives it.
    struct Done {
        std::set<std::pair<std::type_index, std::string>>& loading;
        const std::pair<std::type_index, std::string>& key;
        ~Done() { loading.erase(key); }
    } done{loading_, key};
    std::shared_ptr<void> object;
    try {
        object = load(*file, *normal);
    } catch (const std::exception& e) {
        Log::Error("Resources: loading " + Quote(file->string()) + " as " + TypeName(type) + " failed: " + e.what());
        return nullptr;
    } catch (...) {
        Log::Error("Resources: loading " + Quote(file->string()) + " as " + TypeName(type) + " failed");
        return nullptr;
    }
    if (!object) {
        Log::Error("Resources: " + Quote(file->string()) + " could not be loaded as " + TypeName(type));
        return nullptr;
    }
    cache_.emplace(key, object);
    return object;
}

}  // namespace engine
