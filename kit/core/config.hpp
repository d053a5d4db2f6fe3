// The kit's fixed settings: colours, object names, layers and scene numbers, UI values, the
// instruction and message texts (English, as the kit assembles them; kit/core/kit_texts.hpp shows
// them in the learner's language), the progression thresholds and the difficulty table of the
// generated numbers. Nothing here changes at run time except the two oscillation angles.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace kit::core::config {

constexpr engine::Color Rgba8(int r, int g, int b, int a = 255) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
}

struct Colors {
    static constexpr engine::Color White = Rgba8(255, 255, 255);
    static constexpr engine::Color Black = Rgba8(0, 0, 0);
    static constexpr engine::Color LightWhite = Rgba8(240, 240, 240);
    static constexpr engine::Color Transparent = Rgba8(255, 255, 255, 0);
    static constexpr engine::Color Success = Rgba8(160, 255, 130);
    static constexpr engine::Color Failure = Rgba8(230, 0, 65);
    static constexpr engine::Color Default = Rgba8(254, 194, 4);

    struct MenuElements {
        static constexpr engine::Color Disabled = Rgba8(0, 0, 0, 87);
        static constexpr engine::Color NotPlayed = Rgba8(0, 0, 0, 45);
        static constexpr engine::Color ActiveRound = Rgba8(224, 131, 35);
        struct Texts {
            static constexpr engine::Color Locked = Rgba8(255, 255, 255, 80);
            static constexpr engine::Color Unlocked = Rgba8(60, 60, 60);
        };
    };
    struct ColorButtons {
        static constexpr engine::Color Wrong = Rgba8(255, 0, 0, 90);
        static constexpr engine::Color Highlighted = Rgba8(105, 197, 255, 105);
        static constexpr engine::Color Disabled = Rgba8(95, 95, 95, 125);
        static constexpr engine::Color Enabled = Rgba8(160, 255, 130);
        // Answer-button colours of the tap games; one is drawn per round.
        static const std::vector<engine::Color>& RandomPool();
    };
    struct HexSkins {
        static constexpr const char* HexSkin1 = "#FAA29EFF";
        static constexpr const char* HexSkin2 = "#5CFF96FF";
        // The value of the skin named `variableName`, or nothing when there is no such skin.
        static std::optional<std::string> GetSkinValue(std::string_view variableName);
    };
};

struct Names {
    struct GameObjects {
        static constexpr const char* Empty = "";
        static constexpr const char* GridPreserver = "GridPreserver";
        static constexpr const char* InstantiatedClone = "(Clone)";
    };
    struct TagsAndLayers {
        static constexpr int Environment = 8;
        static constexpr int Characters = 9;
        static constexpr int Interactions = 10;
        static constexpr const char* Player = "Player";
    };
    struct Extensions {
        static constexpr const char* Xml = "*.xml";
        static constexpr const char* Json = "*.json";
    };
    struct Platforms {
        static constexpr const char* Android = " Android ";
        static constexpr const char* Ios = " iOS ";
    };
};

struct Scenes {
    static constexpr const char* LoadScreen = "LoadScene";
    struct Order {
        static constexpr int Splash = 0;
        static constexpr int MainMenu = 1;
        static constexpr int Parents = 2;
        static constexpr int Skills = 3;
        static constexpr int Mission = 6;
        struct PK {
            static constexpr int Count = 4;
        };
        // The menus: leaving a game for one of these ends the minigame (its decks and scene
        // pack are dropped).
        static constexpr bool IsMenu(int buildIndex) {
            return buildIndex == Splash || buildIndex == MainMenu || buildIndex == Parents || buildIndex == Skills ||
                   buildIndex == Mission;
        }
    };
};

struct Values {
    struct UI {
        static constexpr float UIMovementStrength = 0.79f;
        static constexpr float OscillationTime = 1.1f;
        static inline engine::Vec3 OscillationAngleL{0, 0, 30};
        static inline engine::Vec3 OscillationAngleR{0, 0, -30};
    };
    struct Localization {
        static constexpr const char* GameTexts = "Texts/GameTexts";
    };
};

namespace setup {
struct MissionSetup {
    struct Exercises {
        static constexpr int MaxExercises = 6;
    };
};
}  // namespace setup

struct Settings {
    // Target frame rate of the kit: 30 frames a second.
    static void SetFramerate();
};

// Display options; a plain record.
struct UserGameOptions {
    int quality = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    int language = 0;
};

// Instruction and message texts, in English. Position words carry their leading blank.
struct UI_Texts {
    struct Instructions {
        struct ContentType {
            static constexpr const char* Colors = "Match the cookies with the monster of the same color!";
            static constexpr const char* Size = "Give the ball that is ";
            static constexpr const char* CountFirstPart = "How many ";
            static constexpr const char* CountFinalPart = " are there?";
            static constexpr const char* IdentifyNumbers = "Touch all ";
            struct Positions {
                static constexpr const char* Position = "Touch the object that is on the ";
                static constexpr const char* PositionShort = "Touch the object that is";
                static constexpr const char* MoveItemFirst = "Move the ";
                static constexpr const char* TheShort = " the ";
                static constexpr const char* The = " of the ";
                static constexpr const char* Above = " above";
                static constexpr const char* Below = " below";
                static constexpr const char* Top = " top";
                static constexpr const char* Bottom = " bottom";
                static constexpr const char* Left = " left";
                static constexpr const char* Right = " right";
                static constexpr const char* Middle = " middle";
            };
            struct Fruits {
                static constexpr const char* Colors = "Drop the fruits in the basket of the same color!";
                static constexpr const char* MatchOthers = " Drop the rest in the grey basket.";
            };
            struct Insects {
                static constexpr const char* Colors = "Drag insects to the jar of the same color!";
                static constexpr const char* MatchOthers = " Drop the rest in the grey jar.";
            };
            struct Items {
                static constexpr const char* Generic = "items";
                static constexpr const char* Balloon = "balloons";
                static constexpr const char* BalloonIdentifyNumbers = "balloons";
                static constexpr const char* Lightbulb = "lightbulbs";
                static constexpr const char* Flower = "flowers";
                static constexpr const char* IceCream = "ice creams";
                static constexpr const char* Fish = "fish";
                static constexpr const char* Circle = "circles";
                static constexpr const char* Square = "squares";
                static constexpr const char* Triangle = "triangles";
                static constexpr const char* Diamond = "rhombi";
                static constexpr const char* Heart = "hearts";
                static constexpr const char* Moon = "moons";
                // The word of the card kind named `cardName` (a constant's name above), or
                // nothing when no constant has that name.
                static std::optional<std::string> WordFor(std::string_view cardName);
                // Every (constant name, word) pair, in the order above.
                static const std::vector<std::pair<std::string, std::string>>& All();
            };
        };
        struct Conditions {
            static constexpr const char* WithNumber = "with number ";
            static constexpr const char* MatchWithColor = " to the monster of the same color.";
            static constexpr const char* MatchWithSize = " to the monster of the same size.";
            static constexpr const char* MatchOthers = " Give the rest to the grey monster.";
        };
    };
    struct Messages {
        struct Result {
            static constexpr const char* Correct = "WELL DONE";
            static constexpr const char* Wrong = "KEEP TRYING";
        };
    };
    struct Colors {
        static constexpr const char* HighlightWord = "<color=#304BA8>";
        static constexpr const char* ColorFinisher = "</color>";
    };
    // Every English text of this table, for the checks that each one is translated.
    static const std::vector<std::string>& AllTexts();
};

// The difficulty a skill is played at.
enum class Difficulty { VeryEasy = 1, Easy = 2, Normal = 3, Hard = 4 };

namespace setup {
struct GamesSetup {
    struct Progression {
        static constexpr int StarsFirstLevel = 2;
        static constexpr int StarsMidLevel = 5;
        static constexpr int StarsMidLevel2 = 7;
        static constexpr int StarsFinalLevel = 8;
        static constexpr int UnlockNewStar = 5;
        static constexpr int NoStars = 0;
        static constexpr int MaxStars = 10;
        static constexpr int MaxStarsMission = 5;
        static constexpr int MinStarsBeforeSolution = 3;
        static constexpr int NoLevel = 0;
        static constexpr int FirstLevelButtons = 2;
        static constexpr int MidLevelButtons = 4;
        static constexpr int FinalLevelButtons = 6;
        static constexpr float QuickFade = 0.17f;
        static constexpr float SlowFade = 0.55f;
    };

    // One cell of the difficulty table: the value range (both ends included) and the number of
    // answer buttons.
    struct Cell {
        int MinSolutionValue = 1;
        int MaxSolutionValue = 3;
        int SolutionButtons = 2;
        bool operator==(const Cell&) const = default;
    };
    enum class Stage { FirstLevel, MidLevel, FinalLevel };

    struct PK {
        // The stage of a star count: below 2, 2 to 4, 5 and more.
        static Stage StageOf(int stars);
        // The cell of a difficulty (1 to 4) and stage; nothing for another difficulty.
        static std::optional<Cell> CellOf(int difficulty, Stage stage);
        // A new list of the integers 1 to 20, in increasing order.
        static std::vector<int> CountGameSolutions();
        struct IdentifyNumbers {
            struct Level {
                int MaxElements;
                int CorrectNumbers;
            };
            static constexpr Level FirstLevel{3, 1};
            static constexpr Level MidLevel{4, 1};
            static constexpr Level FinalLevel{6, 2};
        };
    };
    // Grades the kit has no tables for.
    struct G_0 {
        struct VeryEasy {};
        struct Easy {};
        struct Normal {};
        struct Hard {};
    };
    struct G_1 {
        struct VeryEasy {};
        struct Easy {};
        struct Normal {};
        struct Hard {};
    };
};
}  // namespace setup

}  // namespace kit::core::config
