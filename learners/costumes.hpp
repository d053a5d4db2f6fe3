// Costumes: the avatars a learner can wear, each with a localised title. Some are available from
// the outset; the others are won one at a time, in list order, as the reward for completing all
// ten stars of an exercise and for completing a mission. The list is a data asset
// ("Costumes/Costumes"); a costume's index in it is its identity in the profile
// (Student::costumeIndex, Student::unlockedCostumes). StudentCostumeManager, on the persistent
// "GameManager", answers the screens' questions and hands out the next reward.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "foundation/singleton.hpp"

namespace engine::render {
class Sprite;
}

namespace learners {

struct Costume {
    std::shared_ptr<engine::render::Sprite> avatar;
    int textIndex = 0;  // text id of the title
    bool unlockedFromStart = false;
    static void Describe(engine::FieldList<Costume>& f);
};

struct Costumes {
    static constexpr const char* kPath = "Costumes/Costumes";
    std::vector<Costume> costumes;
    static void Describe(engine::FieldList<Costumes>& f);

    // Index checks as the manager's below.
    std::shared_ptr<engine::render::Sprite> GetAvatar(int index) const;
    std::string GetTitle(int index) const;
    // The costume at an index; throws std::out_of_range naming the index outside the list.
    const Costume& At(int index) const;
    int count() const { return int(costumes.size()); }
    // The asset at kPath through the current engine's resources; null (logged) when missing.
    static std::shared_ptr<Costumes> Load();
};

class StudentCostumeManager : public foundation::Singleton<StudentCostumeManager> {
public:
    // Shown by the reward screens when every costume is already won.
    static constexpr int kNoCostumeLeftTextId = 652;

    std::shared_ptr<Costumes> costumes;  // set in scene data; loaded from Costumes::kPath when not

    void InheritedAwake() override;

    // Every index passed must lie inside the list: otherwise std::out_of_range naming it.
    std::shared_ptr<engine::render::Sprite> GetAvatar(int index) const;
    std::string GetTitle(int index) const;  // in the current language
    const Costume& GetCostume(int costumeIndex) const;
    std::vector<int> GetAllCostumes() const;  // 0 .. count - 1
    // Unlocked from the outset, or won by the current learner (false without one).
    bool IsUnlocked(int costumeIndex) const;
    // The first costume neither available from the outset nor already won by the current learner:
    // recorded as won and saved. nullopt (nothing changes) when none is left or there is no
    // current learner (logged).
    std::optional<Costume> UnlockNewCostume();
    // Indices unlocked from the outset in list order, then the learner's won ones not yet listed.
    std::vector<int> GetAvailableCostumes() const;

private:
    const Costumes& List() const;
};

class Student;
// The learner's avatar and costume title, through the StudentCostumeManager of the GameManager:
// null / "" (logged) without one.
std::shared_ptr<engine::render::Sprite> AvatarOf(const Student& student);
std::string TitleOf(const Student& student);

}  // namespace learners
