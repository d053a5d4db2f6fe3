// The kit's own data: its build list, scenes and templates (every list long enough for every
// index a round draws, no cheat control shipped), every text it shows or speaks written in the
// five languages, and the count clips of every voice.
#include <regex>
#include <set>

#include "engine/audio/audio_clip.hpp"
#include "engine/document.hpp"
#include "foundation/audio/speech.hpp"
#include "foundation/load_text.hpp"
#include "kit/core/audio_player.hpp"
#include "kit/core/config.hpp"
#include "kit/core/kit_texts.hpp"
#include "kit/games/cards.hpp"
#include "kit/games/drag_pieces.hpp"
#include "kit/games/minigame_progression.hpp"
#include "kit/games/position_cards.hpp"
#include "kit/games/randomizers.hpp"
#include "kit/menus/end_panel.hpp"
#include "kit/menus/skill_menus.hpp"
#include "kit/minigames/position_games.hpp"
#include "kit/minigames/sorting_games.hpp"
#include "kit/minigames/touch_games.hpp"
#include "kit_fixture.hpp"

namespace kit::testing {
namespace {

// The languages that every check of written text and spoken clips below goes through. Adding one
// here widens all of those checks.
constexpr engine::SystemLanguage kLanguages[] = {engine::SystemLanguage::English, engine::SystemLanguage::Spanish,
                                                 engine::SystemLanguage::French, engine::SystemLanguage::Italian,
                                                 engine::SystemLanguage::Portuguese};

// Shared tools for reading the shipped data. Scenes are built but never woken, so tests see the
// values as stored and not as changed by start-up code.
class KitDataCheck : public KitFixture {
protected:
    // The inert objects of a scene document, built without waking anything.
    std::vector<std::unique_ptr<engine::GameObject>> Build(const std::string& path) {
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        EXPECT_TRUE(engine::DocumentLoader(eng_->resources()).BuildScene(path, roots)) << path;
        return roots;
    }
    // Gathers the components of one type from all roots into one list. The pointers are borrowed
    // and end with the roots.
    template <class T>
    static std::vector<T*> All(const std::vector<std::unique_ptr<engine::GameObject>>& roots) {
        std::vector<T*> out;
        for (auto& r : roots)
            for (T* t : r->GetComponentsInChildren<T>(true)) out.push_back(t);
        return out;
    }
    template <class T>
    static std::vector<T*> All(const engine::Template& t) {
        return t.root ? t.root->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
    // A text id written in every language (not empty, not a placeholder).
    void ExpectWritten(int id, const std::string& what) {
        const foundation::LanguageTable& table = foundation::LanguageController::Table();
        // Stops before an id past the end is looked up. A failed ASSERT leaves this helper only,
        // so the calling test continues with its next text.
        ASSERT_LT(id, table.count()) << what;
        for (engine::SystemLanguage l : kLanguages) {
            const std::string& text = table.Text(id, l);
            EXPECT_FALSE(text.empty()) << what << " (" << engine::SystemLanguageName(l) << ")";
            // The whole text has to have this form, such as "[id 12]", to count as a placeholder.
            // A real sentence that merely contains such a piece passes.
            EXPECT_FALSE(std::regex_match(text, std::regex(R"(\[id \d+\])"))) << what << ": text " << id << " is a placeholder";
        }
    }
    // An English kit text with its row in the kit's block, written in every language.
    void ExpectKitText(const std::string& english, const std::string& where) {
        auto row = core::KitTexts::Find(english);
        ASSERT_TRUE(row) << where << ": \"" << english << "\" has no row in the kit's texts";
        ExpectWritten(row->id, where + ": \"" + english + "\"");
    }
};

TEST_F(KitDataCheck, TheBuildListOpensTheMenusAtTheirIndicesAndEverySceneIsWellFormed) {
    using Order = core::config::Scenes::Order;
    const auto& list = kit::KitBuildList();
    // Checked first because the lines below index into the list directly, as far as entry 4.
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(All<menus::LoadingScreen>(Build(list[Order::Splash])).size(), 1u);
    EXPECT_EQ(All<menus::MissionPath>(Build(list[Order::Mission])).size(), 1u);
    EXPECT_FALSE(All<menus::LoadSkill>(Build(list[Order::Skills])).empty());
    auto counting = Build(list[4]);
    ASSERT_EQ(All<minigames::TouchElements>(counting).size(), 1u);
    EXPECT_EQ(All<games::MinigameProgression>(counting).front()->GameKey, "PK_ClickElements") << "the mission step's exercise";

    // Collects the progression keys over all scenes. Since a key may occur once, the final size of
    // 8 also gives the number of game scenes.
    std::set<std::string> keys;
    for (size_t i = 0; i < list.size(); ++i) {
        auto roots = Build(list[i]);
        EXPECT_TRUE(All<menus::JumpToLastLevel>(roots).empty()) << list[i] << " ships a cheat control";
        // Random buttons hold positions in the build list. With 13 scenes 0 to 12 are valid, so
        // removing a scene from the list can break a button in a different scene.
        for (auto* b : All<menus::LoadSceneRandom>(roots)) {
            EXPECT_FALSE(b->RandomScenes.empty()) << list[i] << ": a random scene button with no scene";
            for (int s : b->RandomScenes) EXPECT_TRUE(s >= 0 && s < int(list.size())) << list[i];
        }
        for (auto* b : All<menus::LoadSkill>(roots)) {
            // A skill tile has to open something beyond the skill menu and other than the mission
            // map, so that it can't lead back into a menu.
            EXPECT_TRUE(b->SceneToLoad > Order::Skills && b->SceneToLoad != Order::Mission) << list[i] << ": " << b->GameKey;
            // The rest concerns tiles that start a pack of games. Others open their one scene and
            // need no pack.
            if (!b->RandomScenesPack) continue;
            ASSERT_TRUE(b->ScenesPack && b->ScenesPack->root);
            auto* pack = b->ScenesPack->root->GetComponent<menus::ScenesPackShuffler>();
            ASSERT_NE(pack, nullptr);
            ASSERT_FALSE(pack->ScenesPack.empty()) << "an empty scene pack";
            EXPECT_EQ(pack->ScenesPack.front(), b->SceneToLoad) << "the pack's first game is the one the tile opens";
            // The pack has to outlive the scene it was started from, because its later games are
            // opened from other scenes.
            EXPECT_NE(b->ScenesPack->root->GetComponent<core::DontDestroyObject>(), nullptr);
        }
        // Tiles of difficulty 1 must be open from the start, or a new player would have nothing to
        // unlock the others with. Other tiles are left unchecked.
        for (auto* tile : All<menus::GameStarsProgress>(roots))
            if (tile->Difficulty == 1) EXPECT_TRUE(tile->StartsUnlocked) << list[i] << ": " << tile->GameToCheck;
        auto progress = All<games::MinigameProgression>(roots);
        // A scene without a progression is a menu, and the game checks below don't apply to it.
        if (progress.empty()) continue;
        // A game scene: one progression with its own key, its stars and milestones, one game.
        ASSERT_EQ(progress.size(), 1u) << list[i];
        games::MinigameProgression* p = progress.front();
        // insert reports false when the key is already present, which would mean that two games
        // share one progress record.
        EXPECT_TRUE(keys.insert(p->GameKey).second) << list[i] << ": the key " << p->GameKey << " is another game's";
        // Lower limits, not exact lengths: the lists may grow but must not become shorter than
        // this.
        EXPECT_GE(p->Stars.size(), 9u);
        EXPECT_GE(p->MissionMilestones.size(), 4u);
        EXPECT_TRUE(p->AudioPlayer && p->PresentPanel && p->FadeScreen && p->ProgressBar && p->MissionProgressBar) << list[i];
        // The two game families are added up, so a scene with no game, with two, or with one of
        // each fails.
        EXPECT_EQ(All<minigames::TouchGameBase>(roots).size() + All<minigames::DragDropElements>(roots).size(), 1u) << list[i];
        for (auto* panel : All<menus::EndPanel>(roots)) EXPECT_TRUE(panel->ProgressPanel && panel->AudioPlayer) << list[i];
        for (auto* player : All<core::AudioPlayer>(roots))
            EXPECT_TRUE(player->Player && player->GameGood && player->GameWin && player->GameFail && player->PresentCheer &&
                        player->StarEarn)
                << list[i];
    }
    EXPECT_EQ(keys.size(), 8u);
}

// Follows the chain that a counting round depends on: the game points to a deck, the deck to its
// cards, and a card's name to the noun used in the question.
TEST_F(KitDataCheck, CountingCardsAreNamedAfterTheirKindAndEveryDeckCanBeDealt) {
    auto roots = Build("Scenes/Kit/Counting");
    auto* game = All<minigames::TouchElements>(roots).front();
    ASSERT_TRUE(game->ItemRandomPrefab && game->ItemRandomPrefab->root);
    auto* deck = game->ItemRandomPrefab->root->GetComponent<games::GameElementsRandomizer>();
    ASSERT_NE(deck, nullptr);
    EXPECT_NE(game->ItemRandomPrefab->root->GetComponent<core::DontDestroyObject>(), nullptr);
    EXPECT_FALSE(deck->RandomObjects.empty());
    EXPECT_FALSE(deck->RandomGeometry.empty());
    EXPECT_FALSE(deck->RandomColors.empty());
    // Walks both decks through pointers, so the lists are not copied. The colour deck is checked
    // above for content alone.
    for (auto* list : {&deck->RandomObjects, &deck->RandomGeometry})
        for (auto& t : *list) {
            ASSERT_TRUE(t && t->root);
            const std::string& name = t->root->name();
            // The object's name is the key to the counted word, so renaming a card template
            // without updating the word table breaks the question.
            EXPECT_TRUE(core::config::UI_Texts::Instructions::ContentType::Items::WordFor(name)) << name << " names no kind";
            auto* card = t->root->GetComponent<games::Card>();
            ASSERT_NE(card, nullptr) << name;
            EXPECT_TRUE(card->RandomSprite) << name;
            // Coloured cards keep their looks in ColorVariants, the rest in ItemVariants. The cast
            // gives null for a plain card and so picks the right list.
            auto* colour = dynamic_cast<games::CardColour*>(card);
            size_t looks = colour ? colour->ColorVariants.size() : card->ItemVariants.size();
            EXPECT_GT(looks, 0u) << name;
            // A tapped look goes with a normal look, so a card with four looks needs at least four
            // tapped ones. Spare ones do no harm.
            if (card->SpriteVariants) EXPECT_GE(card->ItemOnVariants.size(), looks) << name << ": a tapped look per look";
            EXPECT_TRUE(card->CardSpriteRect && card->QuantityDisplay && card->CardTouch && card->TouchCircle) << name;
        }
    ASSERT_TRUE(game->SolutionsPrefab && game->SolutionsPrefab->root);
    auto* button = game->SolutionsPrefab->root->GetComponent<games::Card>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->RandomSprite) << "a number button is not a card to count";
    ASSERT_TRUE(button->CardSpriteRect);
    EXPECT_GT(button->CardSpriteRect->sizeDelta().x, 0) << "a number button is seen without growing in";
    EXPECT_NE(game->SolutionsPrefab->root->GetComponent<minigames::Confirm>(), nullptr);
}

// Covers two kinds of position game in one loop. Whichever kind a scene holds fills pictures,
// names and card, and the shared checks then run on those.
TEST_F(KitDataCheck, PositionGamesHaveEnoughPicturesAndEveryCardItsTargets) {
    for (const char* path : {"Scenes/Kit/PositionsVertical", "Scenes/Kit/PositionsHorizontal", "Scenes/Kit/AboveBelow"}) {
        auto roots = Build(path);
        std::vector<std::shared_ptr<engine::render::Sprite>> pictures;
        std::vector<std::string> names;
        std::shared_ptr<engine::Template> card;
        // One comma expression, so all three assignments belong to the loop. A scene without this
        // kind of game leaves the variables empty for the grid loop to fill.
        for (auto* g : All<minigames::TouchElementsPosition>(roots)) pictures = g->RandomItems, names = g->RandomItemNames, card = g->CardsPrefab;
        for (auto* g : All<minigames::TouchElementsPositionGrid>(roots)) {
            pictures = g->RandomItems, names = g->RandomItemNames, card = g->CardsPrefab;
            // The furniture names go into sentences as nouns, so they need rows in the text table
            // just as the pictures do.
            for (const std::string& n : {g->TableName, g->ShelfName, g->SmallTableName}) ExpectKitText(n, path);
            ASSERT_TRUE(g->EmptyGridPreserver && g->EmptyGridPreserver->root);
            // A substring test, so the template's name may have a prefix or suffix as long as this
            // part stays.
            EXPECT_NE(g->EmptyGridPreserver->root->name().find("GridPreserver"), std::string::npos);
            // Grid targets bring their own noun and position word, both of which end up in the
            // instruction.
            for (auto* grid : All<games::GridDropTarget>(roots)) {
                ExpectKitText(grid->TargetName, path);
                ExpectKitText(grid->TargetPosition, path);
                EXPECT_TRUE(grid->GridCollider) << path;
            }
        }
        EXPECT_GE(pictures.size(), 3u) << path << ": a round may show three different cards";
        // Pictures and names are parallel lists matched by position. A missing entry would give
        // cards the wrong word.
        EXPECT_EQ(pictures.size(), names.size()) << path;
        for (const std::string& n : names) ExpectKitText(n, path);
        ASSERT_TRUE(card && card->root);
        auto* c = card->root->GetComponent<games::CardPositions>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(card->root->layer(), core::config::Names::TagsAndLayers::Environment);
        EXPECT_TRUE(c->ItemCollider && c->MouseFollower && c->CardImage && c->RandomSprite) << path;
        // Cards in the above and below scene are placed on grid targets instead, so the four
        // targets around a card are required just in the other two scenes.
        if (std::string(path) != "Scenes/Kit/AboveBelow")
            for (auto* t : {c->AboveTarget.Get(), c->BelowTarget.Get(), c->LeftTarget.Get(), c->RightTarget.Get()})
                EXPECT_TRUE(t && t->CardCollider) << path << ": four side targets";
    }
}

// A round draws two colours and sends the rest to a third target. Colour, tag and picture lists
// are indexed together, so one that is too short would fail just for some draws and is easily
// missed in play.
TEST_F(KitDataCheck, SortingListsHoldEveryColourARoundCanDraw) {
    for (const char* path : {"Scenes/Kit/CookiesColors", "Scenes/Kit/CookiesSizes", "Scenes/Kit/Fruits", "Scenes/Kit/Insects"}) {
        auto roots = Build(path);
        auto* game = All<minigames::DragDropElements>(roots).front();
        // Null for games that sort by picture. This choice decides below which lists set the
        // number of colours and which picture rules apply.
        auto* tinted = dynamic_cast<minigames::DragDropElementsColor*>(game);
        ASSERT_TRUE(game->DropAreasPrefab && game->ItemsPrefab);
        auto* target = game->DropAreasPrefab->root->GetComponent<games::DroppableTarget>();
        auto* piece = game->ItemsPrefab->root->GetComponent<games::DraggableItem>();
        ASSERT_TRUE(target && piece) << path;
        // The number of categories comes from the tag colours in a tinted game and from the
        // targets otherwise. The other lists are measured against it.
        const size_t colours = tinted ? tinted->TagColors.size() : game->Targets.size();
        ASSERT_GE(colours, 3u) << path << ": two colours and the rest";
        EXPECT_GE(target->SpriteColors.size(), colours) << path;
        EXPECT_GE(piece->SpriteColors.size(), colours) << path;
        if (tinted) {
            EXPECT_EQ(target->TagColors.size(), colours) << path;
            EXPECT_TRUE(target->TargetTag) << path;
            // Greyscale pieces take their look from item types, each paired with an object at the
            // same position, so the two lists must be equally long.
            if (piece->Greyscale) {
                EXPECT_FALSE(piece->ItemTypes.empty()) << path;
                EXPECT_EQ(piece->ItemTypes.size(), piece->ItemObjects.size()) << path;
            } else {
                // Three colours ask for 3 - 2 + 4 + 1 = 6 pictures, five colours for 8. The
                // subtraction is unsigned and can't wrap, since at least 3 colours were asserted
                // above.
                EXPECT_GE(piece->SpriteTypes.size(), colours - 2 + 4 + 1) << path << ": two pictures per colour";
            }
        } else {
            EXPECT_GE(target->SpriteTypes.size(), colours) << path;
            // Pictures are stored in groups of three per piece colour, so four colours need at
            // least 12.
            EXPECT_GE(piece->SpriteTypes.size(), piece->SpriteColors.size() * 3) << path << ": three pictures per colour";
            bool rest = false;
            // The grey target's picture is recognised by this part of its sprite name, so the
            // asset has to keep it when renamed.
            for (auto& s : target->SpriteTypes) rest = rest || s->name().find("resto") != std::string::npos;
            EXPECT_TRUE(rest) << path << ": the grey target's picture";
        }
        // Pieces and targets must share this layer.
        EXPECT_EQ(game->ItemsPrefab->root->layer(), 8);
        EXPECT_EQ(game->DropAreasPrefab->root->layer(), 8);
        EXPECT_TRUE(piece->MouseFollower && piece->ItemImage) << path;
    }
}

// Texts come from three places: the constants in the configuration, the two size words, and the
// labels placed in scenes. A label carries an id instead of wording, so its range is checked as
// well.
TEST_F(KitDataCheck, EveryTextIsWrittenInFiveLanguagesAndEveryCountIsSpoken) {
    for (const std::string& t : core::config::UI_Texts::AllTexts()) ExpectKitText(t, "UI_Texts");
    for (const char* size : {"small", "big"}) ExpectKitText(size, "sizes");
    for (const std::string& path : kit::KitBuildList()) {
        auto roots = Build(path);
        for (auto* label : All<foundation::LoadText>(roots)) {
            // A label with an id outside the kit's own block would show text that belongs to
            // another part of the game.
            EXPECT_GE(label->textId, core::KitTexts::kFirstId) << path;
            EXPECT_LE(label->textId, core::KitTexts::kLastId) << path;
            ExpectWritten(label->textId, path + " label");
        }
    }
    // Five languages times 20 numbers makes 100 clips. A missing one gives null here, so the run
    // goes on and lists all the gaps at once.
    for (engine::SystemLanguage l : kLanguages)
        for (int n = 1; n <= 20; ++n) {
            std::string clip = foundation::speech::ClipPath(engine::SystemLanguageName(l), std::to_string(n), true);
            EXPECT_NE(engine::AudioClip::LoadIfExists(eng_->resources(), clip), nullptr) << clip;
        }
}

// Gathers the sentences the games put together, then checks in all five languages that recorded
// clips cover them from the first word to the last.
TEST_F(KitDataCheck, EveryInstructionTheKitComposesIsSpokenWholeInEveryLanguage) {
    using Content = core::config::UI_Texts::Instructions::ContentType;
    using Pos = Content::Positions;
    using Cond = core::config::UI_Texts::Instructions::Conditions;
    using Tags = core::config::UI_Texts::Colors;
    // Holds sentences as parts, not as finished text. Build turns them into words later, so one
    // list serves all languages.
    std::vector<core::KitSentence> sentences;
    for (const auto& [name, word] : Content::Items::All())
        sentences.push_back(core::KitSentence().Text(Content::CountFirstPart).Noun(word, true).Text(Content::CountFinalPart));
    // Written out by hand, not read from the scenes. A picture added to a scene has to be added
    // here too, or its sentences go unchecked.
    const std::vector<std::string> pictures = {"apple", "ball", "car", "duck", "teddy bear", "cup", "book", "hat"};
    // Five position words, each once alone with highlighting and once with each of the eight
    // pictures, make 45 sentences.
    for (const char* word : {Pos::Top, Pos::Bottom, Pos::Left, Pos::Right, Pos::Middle}) {
        sentences.push_back(core::KitSentence().Text(Pos::Position).Markup(Tags::HighlightWord).Text(word).Markup(Tags::ColorFinisher));
        for (const std::string& p : pictures)
            sentences.push_back(core::KitSentence().Text(Pos::Position).Text(word).Text(Pos::The).Noun(p, false));
    }
    // Duck is the one reference noun here, which keeps this to 4 * 8 = 32 sentences instead of
    // trying all pairs of pictures.
    for (const char* word : {Pos::Above, Pos::Below, Pos::Left, Pos::Right})
        for (const std::string& p : pictures)
            sentences.push_back(core::KitSentence().Text(Pos::MoveItemFirst).Noun(p, false).Text(word).Text(Pos::The).Noun("duck", false));
    // Furniture uses the short connecting word, so these are different phrases from those above: 2
    // * 2 * (1 + 8) = 36 sentences.
    for (const char* word : {Pos::Above, Pos::Below})
        for (const char* furniture : {"table", "shelf"}) {
            sentences.push_back(core::KitSentence().Text(Pos::PositionShort).Text(word).Text(Pos::TheShort).Noun(furniture, false));
            for (const std::string& p : pictures)
                sentences.push_back(
                    core::KitSentence().Text(Pos::MoveItemFirst).Noun(p, false).Text(word).Text(Pos::TheShort).Noun(furniture, false));
        }
    for (const char* size : {"small", "big"})
        sentences.push_back(core::KitSentence().Text(Content::Size).Text(size).Text(Cond::MatchWithSize).Text(Cond::MatchOthers));
    sentences.push_back(core::KitSentence().Text(Content::Colors).Text(Cond::MatchOthers));
    sentences.push_back(core::KitSentence().Text(Content::Fruits::Colors).Text(Content::Fruits::MatchOthers));
    sentences.push_back(core::KitSentence().Text(Content::Insects::Colors).Text(Content::Insects::MatchOthers));
    for (const char* result : {core::config::UI_Texts::Messages::Result::Correct, core::config::UI_Texts::Messages::Result::Wrong})
        sentences.push_back(core::KitSentence().Text(result));

    for (engine::SystemLanguage l : kLanguages) {
        // Set before Build, which words the sentence in the current language.
        UseLanguage(l);
        const std::string language(engine::SystemLanguageName(l));
        for (const core::KitSentence& sentence : sentences) {
            std::string text = sentence.Build();
            auto words = foundation::speech::SplitWords(foundation::speech::NormaliseSentence(text));
            // The matcher asks this function whether a phrase has a recording, and the answer
            // depends on whether the clip file loads. The check therefore follows the shipped
            // audio and not a list kept by hand.
            auto matches = foundation::speech::MatchPhrases(words, language, [&](const std::string& path) {
                return engine::AudioClip::LoadIfExists(eng_->resources(), path) != nullptr;
            });
            // Adds up the words taken by the matched phrases. A five-word question covered by
            // matches of 2, 1 and 2 words gives 5 and passes; one word without a clip leaves the
            // sum at 4, and the message shows the sentence.
            size_t covered = 0;
            for (auto& m : matches) covered += m.count;
            EXPECT_EQ(covered, words.size()) << language << ": \"" << text << "\" is not spoken whole";
        }
    }
}

}  // namespace
}  // namespace kit::testing
