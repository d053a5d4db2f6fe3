// The learner screens: cards that follow the current learner and let go of the learners they no
// longer show, slots for the other learners, the name editor and the costume chooser.
#include <gtest/gtest.h>

#include "engine/document.hpp"
#include "engine/resources.hpp"
#include "engine/text/input_field.hpp"
#include "engine/ui/selectable.hpp"
#include "learners/costumes.hpp"
#include "learners/menus/costume_chooser.hpp"
#include "learners/menus/learner_screens.hpp"
#include "menus_fixture.hpp"

namespace learners {
namespace {

class LearnerScreensTest : public testing::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        Start("Scenes/MainMenu");
    }

    struct Card {
        engine::GameObject* object;
        StudentDisplayer* displayer;
        engine::ui::Image* avatar;
        engine::ui::Text* name;
        engine::GameObject* plus;
    };
    // A card; with slot >= 0 it is that slot for another learner, tied to the name editor.
    Card MakeCard(const std::string& name, int slot = -1) {
        engine::GameObject* o = eng_->world().CreateObject(name);
        // The object stays inactive while its components and handles are put in place, so that
        // activating it at the end finds every reference set.
        o->SetActive(false);
        // The initializers follow the member order of Card; displayer starts as null and is filled
        // in just below.
        Card c{o, nullptr, eng_->world().CreateObject("Avatar", &o->transform())->AddComponent<engine::ui::Image>(),
               eng_->world().CreateObject("Name", &o->transform())->AddComponent<engine::ui::Text>(),
               eng_->world().CreateObject("Plus", &o->transform())};
        c.displayer = o->AddComponent<StudentDisplayer>();
        c.displayer->avatar = engine::Handle<engine::ui::Image>(c.avatar);
        c.displayer->nameLabel = engine::Handle<engine::ui::Text>(c.name);
        c.displayer->emptyIcon = engine::Handle<engine::GameObject>(c.plus);
        // The default slot of -1 gives a plain card, which keeps displayCurrentStudent as it comes
        // and so shows the current learner.
        if (slot >= 0) {
            o->AddComponent<engine::ui::Button>();
            auto* button = o->AddComponent<StudentButton>();
            button->buttonIndex = slot;
            // Slots made in the same test get the same editor, because Editor() builds it only
            // once.
            button->studentEditPanel = engine::Handle<StudentEdit>(Editor());
            c.displayer->displayCurrentStudent = false;
        }
        o->SetActive(true);
        return c;
    }
    // Built on the first call and remembered in editor_ and field_. The object is left inactive,
    // so a test opens it either by activating it or by pressing an empty slot.
    StudentEdit* Editor() {
        if (!editor_) {
            engine::GameObject* o = eng_->world().CreateObject("NameEditor");
            o->SetActive(false);
            field_ = eng_->world().CreateObject("Field", &o->transform())->AddComponent<engine::ui::InputField>();
            editor_ = o->AddComponent<StudentEdit>();
            editor_->nameInputField = engine::Handle<engine::ui::InputField>(field_);
        }
        return editor_;
    }
    // Looked up anew on each call, so after a load it gives the new record and not the replaced
    // one. A profile must be set.
    Student& Learner(int i) { return ProfileManager::myProfile()->students[size_t(i)]; }

    StudentEdit* editor_ = nullptr;
    engine::ui::InputField* field_ = nullptr;
};

TEST_F(LearnerScreensTest, TheSlotsListTheLearnersOtherThanTheCurrentOneInOrder) {
    MakeProfile({"Ana", "Bo", "Cy"});
    Card slot0 = MakeCard("Slot0", 0), slot1 = MakeCard("Slot1", 1);
    // Indexed by the current learner: with 1 (Bo) current, the others are Ana and Cy, so slot 0
    // shows Ana and slot 1 shows Cy.
    const std::pair<const char*, const char*> expected[] = {{"Bo", "Cy"}, {"Ana", "Cy"}, {"Ana", "Bo"}};
    // Learner 0 is current at first, so starting at 1 makes each pass a real change. The cards are
    // not touched in between; they have to follow by themselves.
    for (int current : {1, 2, 0}) {
        ProfileManager::SetCurrentStudent(current);
        EXPECT_EQ(slot0.name->text, expected[current].first) << "current " << current;
        EXPECT_EQ(slot1.name->text, expected[current].second) << "current " << current;
    }
}

TEST_F(LearnerScreensTest, AnEmptySlotAddsALearnerOnlyOnceTheEditorConfirmsAName) {
    MakeProfile({"Ana", "Bo"});
    Card current = MakeCard("Current");
    // With Ana current, Bo is the only other learner and belongs to slot 0, which leaves slot 1
    // empty.
    Card slot1 = MakeCard("Slot1", 1);
    EXPECT_EQ(slot1.name->text, "New player");
    EXPECT_FALSE(slot1.avatar->enabled());
    EXPECT_TRUE(slot1.plus->activeSelf());
    EXPECT_FALSE(current.plus->activeSelf());
    // Taken before the editor is used, so each refused attempt can be compared with the whole
    // document and not just with the number of learners.
    const nlohmann::json stored = StoredDocument();

    // Opened and closed (or saved with a blank name): nobody is added, nothing is stored.
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(std::string("typed '") + typed + "'");
        slot1.object->GetComponent<engine::ui::Button>()->Press();
        ASSERT_TRUE(Editor()->gameObject().activeSelf());
        EXPECT_TRUE(Editor()->addingLearner());
        EXPECT_EQ(field_->text(), "") << "a new learner starts without a name";
        field_->SetText(typed);
        EXPECT_FALSE(Editor()->Save());
        Editor()->gameObject().SetActive(false);  // the editor's close button
        EXPECT_EQ(ProfileManager::myProfile()->students.size(), 2u);
        EXPECT_EQ(ProfileManager::myProfile()->currentStudentIndex, 0);
        EXPECT_EQ(current.name->text, "Ana");
        EXPECT_EQ(slot1.name->text, "New player");
        EXPECT_EQ(StoredDocument(), stored);
    }
    // Opened again after a close, the editor renames the current learner as before.
    Editor()->gameObject().SetActive(true);
    // Closing the editor has to end the adding mode that the slot's press began; otherwise this
    // opening would add a learner instead of renaming Ana.
    EXPECT_FALSE(Editor()->addingLearner());
    EXPECT_EQ(field_->text(), "Ana");
    Editor()->gameObject().SetActive(false);

    slot1.object->GetComponent<engine::ui::Button>()->Press();
    field_->SetText(" Cy ");
    EXPECT_TRUE(Editor()->Save());
    ASSERT_EQ(ProfileManager::myProfile()->students.size(), 3u);
    // The new learner goes to the end of the list, at index 2, and becomes current at once.
    EXPECT_EQ(ProfileManager::myProfile()->currentStudentIndex, 2);
    EXPECT_EQ(current.name->text, "Cy");
    EXPECT_EQ(slot1.name->text, "Bo") << "with the new learner current, the slot shows learner 1";
    EXPECT_TRUE(slot1.avatar->enabled());
    EXPECT_EQ(StoredDocument()["students"].size(), 3u);
    EXPECT_EQ(StoredDocument()["students"][2]["name"], "Cy");
    // The document keeps the index as a string, although it is a number in the profile.
    EXPECT_EQ(StoredDocument()["studentIndex"], "2");
    EXPECT_FALSE(Editor()->addingLearner());
}

TEST_F(LearnerScreensTest, ChoosingALearnerInASlotIsStored) {
    MakeProfile({"Ana", "Bo"});
    Card slot0 = MakeCard("Slot0", 0);
    // Ana is current, so slot 0 stands for Bo, whose index 1 must reach the stored document
    // without a separate save.
    slot0.object->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(StoredDocument()["studentIndex"], "1");
}

TEST_F(LearnerScreensTest, ACardLetsGoOfEveryLearnerItNoLongerShows) {
    MakeProfile({"Ana", "Bo"});
    Card card = MakeCard("Current");
    EXPECT_EQ(card.name->text, "Ana");
    EXPECT_TRUE(Learner(0).onStudentChangeEvent.HasHandlers());

    ProfileManager::SetCurrentStudent(1);
    EXPECT_EQ(card.name->text, "Bo");
    EXPECT_FALSE(Learner(0).onStudentChangeEvent.HasHandlers()) << "showing another learner";
    // This rename stays in memory. The card must ignore it, and the load further down brings the
    // old name back.
    Learner(0).SetName("Anabel");
    EXPECT_EQ(card.name->text, "Bo");
    Learner(1).SetName("Bob");
    EXPECT_EQ(card.name->text, "Bob");

    card.object->SetActive(false);
    EXPECT_FALSE(Learner(1).onStudentChangeEvent.HasHandlers()) << "disabled";
    // This holds only while the card is the sole listener; a second card in this test would keep a
    // handler on the shared event.
    EXPECT_FALSE(ProfileManager::CurrentStudentUpdatedEvent().HasHandlers());
    card.object->SetActive(true);
    EXPECT_TRUE(Learner(1).onStudentChangeEvent.HasHandlers());

    // A load replaces every learner record: the card holds on to none of them.
    ProfileManager::LoadProfile();
    // Display is called while the card's former learner no longer exists. It must show nobody
    // until the next SetCurrentStudent gives it a live record.
    card.displayer->Display();
    EXPECT_EQ(card.displayer->myStudent(), nullptr);
    ProfileManager::SetCurrentStudent(0);
    EXPECT_EQ(card.name->text, "Ana") << "the stored name: the rename above was never saved";

    eng_->world().Destroy(card.object);
    // A frame is run after Destroy, so that the card is gone before the events are looked at.
    eng_->Step(1.0 / 60);
    EXPECT_FALSE(Learner(0).onStudentChangeEvent.HasHandlers()) << "destroyed";
    EXPECT_FALSE(ProfileManager::CurrentStudentUpdatedEvent().HasHandlers());
}

TEST_F(LearnerScreensTest, TheNameEditorRefusesBlanksAndStoresTheTrimmedNameCutTo15Characters) {
    MakeProfile({"Ana"});
    Editor()->gameObject().SetActive(true);
    EXPECT_EQ(field_->text(), "Ana");
    // The last case mixes a tab, a space and a no-break space, which is two bytes in UTF-8, so
    // trimming must know more than the ASCII blanks.
    for (const char* blank : {"", "   ", "\t \xC2\xA0"}) {
        field_->SetText(blank);
        EXPECT_FALSE(Editor()->Save()) << "'" << blank << "'";
        EXPECT_EQ(Learner(0).name, "Ana");
    }
    field_->SetText("  Bartholomew Jones III ");
    EXPECT_TRUE(Editor()->Save());
    // Trimming comes before cutting: "Bartholomew" is 11 characters, the space makes 12 and "Jon"
    // 15. Cut first, the two leading blanks would have used up part of the 15.
    EXPECT_EQ(StoredDocument()["students"][0]["name"], "Bartholomew Jon");
}

TEST_F(LearnerScreensTest, TheChooserOffersTheCostumesTheLearnerWonAndDressesThemForGood) {
    MakeProfile({"Ana"});
    Learner(0).unlockedCostumes = {4};
    auto chooserTemplate = eng_->resources().Load<engine::Template>("Templates/Menus/CostumeChooser");
    auto* chooser = eng_->world().Instantiate(*chooserTemplate->root)->GetComponent<CostumeSelectionPopup>();
    chooser->Display();
    ASSERT_TRUE(chooser->gameObject().activeSelf());
    ASSERT_EQ(chooser->myToggles.size(), costumes_->GetAllCostumes().size());
    // The position in myToggles is the costume's index, and the first half of each pair is the
    // toggle's handle.
    auto toggle = [&](int i) { return chooser->myToggles[size_t(i)].first.Get(); };
    EXPECT_TRUE(toggle(1)->interactable) << "everyone's from the start";
    EXPECT_TRUE(toggle(4)->interactable) << "won";
    EXPECT_FALSE(toggle(5)->interactable);

    // Turning the toggle on is the whole choice: it dresses the learner, stores the profile and
    // starts closing the chooser, which needs the half second below to disappear.
    toggle(4)->SetIsOn(true);
    EXPECT_EQ(Learner(0).costumeIndex, 4);
    EXPECT_EQ(StoredDocument()["students"][0]["costumeIndex"], 4);
    eng_->RunSeconds(0.5);
    EXPECT_FALSE(chooser->gameObject().activeSelf());
}

}  // namespace
}  // namespace learners
