/*
 * Reads and writes the kit's integers through the current engine's preferences, which Store looks
 * up anew on each call. With no engine, reads return the caller's default, HasKey says false,
 * writes and Save do nothing, and DeleteAll returns 0.
 */
#include "kit/core/kit_prefs.hpp"

#include "engine/engine.hpp"
#include "engine/prefs.hpp"

namespace kit::core {
namespace {
engine::Preferences* Store() {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    return eng ? &eng->prefs() : nullptr;
}
}  // namespace

int KitPrefs::GetInt(std::string_view name, int def) {
    engine::Preferences* p = Store();
    return p ? p->GetInt(Key(name), def) : def;
}

void KitPrefs::SetInt(std::string_view name, int value) {
    if (engine::Preferences* p = Store()) p->SetInt(Key(name), value);
}

bool KitPrefs::HasKey(std::string_view name) {
    engine::Preferences* p = Store();
    return p && p->HasKey(Key(name));
}

void KitPrefs::Save() {
    if (engine::Preferences* p = Store()) p->Save();
}

int KitPrefs::DeleteAll() {
    engine::Preferences* p = Store();
    return p ? p->DeleteKeysWithPrefix(kPrefix) : 0;
}

}  // namespace kit::core
