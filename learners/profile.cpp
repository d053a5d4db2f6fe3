/*
 * Changes and compares learners and gives checked access to the current one. The setters store the
 * new value before raising the event, so handlers already read the new state.
 */
#include "learners/profile.hpp"

#include <stdexcept>

#include "learners/profile_manager.hpp"

namespace learners {

void Student::SetName(std::string newName) {
    name = std::move(newName);
    if (onStudentChangeEvent.HasHandlers()) onStudentChangeEvent.Invoke();
}

void Student::SetCostume(int newCostumeIndex) {
    costumeIndex = newCostumeIndex;
    if (onStudentChangeEvent.HasHandlers()) onStudentChangeEvent.Invoke();
    if (ProfileManager::myProfile()) ProfileManager::SaveProfile();
}

// Profile's defaulted comparison ends up here too, so a new stored field must be added to this
// list to count as a difference.
bool Student::operator==(const Student& o) const {
    return name == o.name && costumeIndex == o.costumeIndex && unlockedCostumes == o.unlockedCostumes &&
           grade == o.grade && exerciseResults == o.exerciseResults && completedMissions == o.completedMissions;
}

Student& Profile::CurrentStudent() {
    if (!HasCurrentStudent())
        throw std::out_of_range("Profile::CurrentStudent: the index " + std::to_string(currentStudentIndex) +
                                " lies outside the " + std::to_string(students.size()) + " learners");
    return students[size_t(currentStudentIndex)];
}

// The cast is sound because the other overload only checks the index and returns a reference.
const Student& Profile::CurrentStudent() const { return const_cast<Profile*>(this)->CurrentStudent(); }

Student& Profile::AddStudent() {
    students.emplace_back();
    return students.back();
}

}  // namespace learners
