/*
 * Answers questions about the costume list and hands out rewards by combining two sources: the
 * shared list asset, which says what exists and what is free from the outset, and the current
 * learner's record of won indices. Lookups by index all go through Costumes::At, which does the
 * range check. Winning a costume changes the learner's record and saves the profile; the list
 * itself is only read.
 */
#include "learners/costumes.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resource_field.hpp"
#include "engine/resources.hpp"
#include "foundation/language_controller.hpp"
#include "learners/category_icons.hpp"
#include "learners/profile_manager.hpp"

namespace learners {

void Costume::Describe(engine::FieldList<Costume>& f) {
    f.Field("avatar", &Costume::avatar)
        .Field("textIndex", &Costume::textIndex)
        .Field("unlockedFromStart", &Costume::unlockedFromStart);
}

void Costumes::Describe(engine::FieldList<Costumes>& f) { f.Field("costumes", &Costumes::costumes); }

const Costume& Costumes::At(int index) const {
    // With three costumes, 0 to 2 pass while -1 and 3 throw. The check precedes the cast to
    // size_t, which would turn a negative index into a huge one.
    if (index < 0 || index >= count())
        throw std::out_of_range("costume " + std::to_string(index) + " is outside the costume list (" +
                                std::to_string(count()) + " costumes)");
    return costumes[size_t(index)];
}

std::shared_ptr<engine::render::Sprite> Costumes::GetAvatar(int index) const { return At(index).avatar; }
std::string Costumes::GetTitle(int index) const { return foundation::LanguageController::GetText(At(index).textIndex); }

std::shared_ptr<Costumes> Costumes::Load() {
    EnsureLearnersAssets();
    auto asset = engine::Engine::Current().resources().Load<Costumes>(kPath);
    if (!asset) engine::Log::Error(std::string("Costumes: no costume list at \"") + kPath + "\"");
    return asset;
}

void StudentCostumeManager::InheritedAwake() {
    // A list assigned in scene data wins. A failed load leaves the pointer null, which List()
    // covers.
    if (!costumes) costumes = Costumes::Load();
}

const Costumes& StudentCostumeManager::List() const {
    // Stands in for a missing list so that callers need no null check: loops over it find nothing,
    // and any index lookup throws. It is static because a reference to it is returned.
    static const Costumes empty;
    return costumes ? *costumes : empty;
}

std::shared_ptr<engine::render::Sprite> StudentCostumeManager::GetAvatar(int index) const {
    return List().GetAvatar(index);
}
std::string StudentCostumeManager::GetTitle(int index) const { return List().GetTitle(index); }
const Costume& StudentCostumeManager::GetCostume(int costumeIndex) const { return List().At(costumeIndex); }

std::vector<int> StudentCostumeManager::GetAllCostumes() const {
    std::vector<int> all;
    for (int i = 0; i < List().count(); ++i) all.push_back(i);
    return all;
}

bool StudentCostumeManager::IsUnlocked(int costumeIndex) const {
    // Going through At first means a bad index throws even when there is no current learner,
    // instead of reading as locked.
    if (List().At(costumeIndex).unlockedFromStart) return true;
    const Profile* p = ProfileManager::myProfile();
    if (!p || !p->HasCurrentStudent()) return false;
    const std::vector<int>& won = p->CurrentStudent().unlockedCostumes;
    return std::find(won.begin(), won.end(), costumeIndex) != won.end();
}

// Walks the list from the start and stops at the first costume it can give. With four costumes, 0
// free from the outset and 1 already won, the call records 2, and the next call records 3; after
// that it returns nullopt without saving.
std::optional<Costume> StudentCostumeManager::UnlockNewCostume() {
    Student* student = ProfileManager::CurrentStudent();
    if (!student) {
        engine::Log::Error("StudentCostumeManager: no current learner to give a costume to");
        return std::nullopt;
    }
    const Costumes& list = List();
    for (int i = 0; i < list.count(); ++i) {
        const Costume& c = list.costumes[size_t(i)];
        if (c.unlockedFromStart) continue;
        auto& won = student->unlockedCostumes;
        if (std::find(won.begin(), won.end(), i) != won.end()) continue;
        // The index goes into the learner's record before the save, so that the saved profile
        // holds the win.
        won.push_back(i);
        ProfileManager::SaveProfile();
        return c;
    }
    return std::nullopt;
}

std::vector<int> StudentCostumeManager::GetAvailableCostumes() const {
    std::vector<int> out;
    const Costumes& list = List();
    for (int i = 0; i < list.count(); ++i)
        if (list.costumes[size_t(i)].unlockedFromStart) out.push_back(i);
    const Profile* p = ProfileManager::myProfile();
    if (!p || !p->HasCurrentStudent()) return out;
    // Duplicates are dropped by searching what is already listed: with 0 and 2 free and 3, 0 won,
    // the result is 0, 2, 3. Won costumes keep the order in which they were recorded.
    for (int i : p->CurrentStudent().unlockedCostumes)
        if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    return out;
}

namespace {
// The argument completes the logged sentence, so it must be a noun phrase such as "avatar".
StudentCostumeManager* ManagerFor(const char* what) {
    StudentCostumeManager* m = StudentCostumeManager::Ref();
    if (!m) engine::Log::Error(std::string("no StudentCostumeManager on the GameManager to give the learner's ") + what);
    return m;
}
}  // namespace

std::shared_ptr<engine::render::Sprite> AvatarOf(const Student& student) {
    StudentCostumeManager* m = ManagerFor("avatar");
    // Only a missing manager gives null here; a stored costumeIndex outside the list still throws
    // std::out_of_range.
    return m ? m->GetAvatar(student.costumeIndex) : nullptr;
}

std::string TitleOf(const Student& student) {
    StudentCostumeManager* m = ManagerFor("costume title");
    return m ? m->GetTitle(student.costumeIndex) : std::string();
}

}  // namespace learners
