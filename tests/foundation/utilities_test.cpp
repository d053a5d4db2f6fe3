// The shared utilities: the operations other code calls, each with its edge cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <thread>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/render_system.hpp"
#include "engine/registry.hpp"
#include "engine/types.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/device/device.hpp"
#include "foundation/utilities/color_helper.hpp"
#include "foundation/utilities/console_to_gui.hpp"
#include "foundation/utilities/date_helper.hpp"
#include "foundation/utilities/object_utilities.hpp"
#include "foundation/utilities/var_helper.hpp"

using namespace foundation::core::utilities;
using engine::DateTime;

namespace {
// Three named values for GetEnumCount to count further down.
enum class Fruit { Apple, Pear, Plum };
}
EM_ENUM_NAMES(Fruit, {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"Plum", Fruit::Plum});

namespace {
// Has one text field and one number field, so setting a field by name can be tried with a fitting
// type and with a wrong one.
struct Tagged : engine::Component {
    std::string label;
    int count = 0;
};
}  // namespace

// IsNull is true for a handle that never named an object, while IsNullImmediate is also true once
// the named object has been destroyed. Code that must not touch a dead object needs the second.
TEST(VarHelper, NullTestsTellNeverSetFromDestroyed) {
    engine::Engine eng;
    engine::GameObject* o = eng.world().CreateObject("o");
    engine::Handle<engine::GameObject> h(o);
    engine::Handle<engine::GameObject> never;
    EXPECT_TRUE(VarHelper::IsNull(never));
    EXPECT_FALSE(VarHelper::IsNull(h));
    EXPECT_FALSE(VarHelper::IsNullImmediate(h));
    eng.world().DestroyImmediate(o);
    EXPECT_FALSE(VarHelper::IsNull(h));  // it did name an object...
    EXPECT_TRUE(VarHelper::IsNullImmediate(h));  // ...which is gone
    EXPECT_TRUE(VarHelper::CheckNullOrEmpty(std::string()));
    EXPECT_FALSE(VarHelper::CheckNullOrEmpty(std::string(" ")));
    // For a handle this test goes by whether the object still lives, so the destroyed one counts
    // as empty although IsNull says false.
    EXPECT_TRUE(VarHelper::CheckNullOrEmpty(h));

    // Both 0 and -1 count as "no value", for whole numbers and for doubles alike.
    EXPECT_TRUE(VarHelper::IsNullOrZero(-1));
    EXPECT_TRUE(VarHelper::IsNullOrZero(0));
    EXPECT_TRUE(VarHelper::IsNullOrZero(-1.0));
    EXPECT_FALSE(VarHelper::IsNullOrZero(0.5));
    EXPECT_FALSE(VarHelper::IsNullOrZero(1));
    // Text is matched as written, not as a number: "-1" counts, while "-1.0" does not although it
    // has the same numeric value.
    EXPECT_TRUE(VarHelper::IsNullOrZero("-1"));
    EXPECT_FALSE(VarHelper::IsNullOrZero("-1.0"));
    EXPECT_TRUE(VarHelper::IsNullOrZero(static_cast<const int*>(nullptr)));

    // One destroyed, one never set and one live handle go in. Just the live one is left, so both
    // kinds of null are removed.
    std::vector<engine::Handle<engine::GameObject>> list{h, never, engine::Handle<engine::GameObject>(eng.world().CreateObject("p"))};
    EXPECT_EQ(VarHelper::RemoveNullsFromList(list).size(), 1u);
}

TEST(VarHelper, ListPicksAndRandomDrawsUseTheSharedGeneratorAndRefuseImpossibleRequests) {
    engine::Random::Shared().InitState(3);
    std::vector<int> one{42};
    EXPECT_EQ(VarHelper::PickRandomValueFromList(one), 42);
    // Picking from an empty list and checking an empty list throw different exception types, so a
    // caller has to catch the one that fits its call.
    EXPECT_THROW(VarHelper::PickRandomValueFromList(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(VarHelper::CheckList(std::vector<int>{}), std::invalid_argument);
    EXPECT_NO_THROW(VarHelper::CheckList(one));

    // Repeated because the draw is random. An argument of 7 gives six different numbers from 0 to
    // 5, so the largest possible value is two below the argument.
    for (int round = 0; round < 50; ++round) {
        auto six = VarHelper::GenerateRandomNumbersList(7);
        std::set<int> distinct(six.begin(), six.end());
        EXPECT_EQ(distinct.size(), 6u);
        EXPECT_GE(*distinct.begin(), 0);
        EXPECT_LE(*distinct.rbegin(), 5);
    }
    // By the same pattern 6 would leave the values 0 to 4, five numbers for six different places,
    // so the request is refused.
    EXPECT_THROW(VarHelper::GenerateRandomNumbersList(6), std::invalid_argument);

    // The last value drawn is static and outlives a test, so it is set to a known start. The first
    // draw below then has to differ from 0.
    VarHelper::_lastValue = 0;
    int previous = VarHelper::_lastValue;
    std::set<int> seen;
    // The upper bound is exclusive, so draws are 0, 1 or 2. Neighbouring draws must differ, and
    // over 200 draws all three values have to turn up.
    for (int i = 0; i < 200; ++i) {
        int v = VarHelper::UniqueRandomInt(0, 3);
        EXPECT_NE(v, previous);
        EXPECT_TRUE(v >= 0 && v < 3);
        previous = v;
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(VarHelper::UniqueRandomInt(5, 6), 5);  // one value: that value, no endless loop
    EXPECT_EQ(VarHelper::UniqueRandomInt(5, 6), 5);
    // Equal bounds leave no value at all, unlike the range from 5 to 6, which holds one.
    EXPECT_THROW(VarHelper::UniqueRandomInt(4, 4), std::invalid_argument);

    // Replays with the seed.
    engine::Random::Shared().InitState(11);
    // Both draws take from one generator, so a replay needs the same seed and also the same calls
    // in the same order.
    bool a = VarHelper::RandomBool();
    int b = VarHelper::PickRandomValueFromList(std::vector<int>{1, 2, 3, 4, 5});
    engine::Random::Shared().InitState(11);
    EXPECT_EQ(VarHelper::RandomBool(), a);
    EXPECT_EQ(VarHelper::PickRandomValueFromList(std::vector<int>{1, 2, 3, 4, 5}), b);
}

TEST(VarHelper, NumberTextIsTheSameOnEveryMachine) {
    // The first three significant digits are kept and the rest cut: 123456 becomes 123K and
    // 1234567 becomes 1.23M. Trailing zeros after the point are dropped, so 1000 gives 1K and not
    // 1.00K.
    EXPECT_EQ(VarHelper::ShortNumber(123456), "123K");
    EXPECT_EQ(VarHelper::ShortNumber(1234567), "1.23M");
    EXPECT_EQ(VarHelper::ShortNumber(999), "999");
    EXPECT_EQ(VarHelper::ShortNumber(1000), "1K");
    EXPECT_EQ(VarHelper::ShortNumber(1500), "1.5K");
    EXPECT_EQ(VarHelper::ShortNumber(1999), "1.99K");  // digits are cut, not rounded
    EXPECT_EQ(VarHelper::ShortNumber(2500000000), "2.5B");
    EXPECT_EQ(VarHelper::ShortNumber(0), "0");
    EXPECT_EQ(VarHelper::ShortNumber(-1234567), "-1.23M");
    // The most negative 64-bit value has no positive counterpart, so simply flipping its sign
    // would overflow. B is the largest unit, so about -9223372036 billion is cut to three digits
    // and filled up with zeros.
    EXPECT_EQ(VarHelper::ShortNumber(INT64_MIN), "-9220000000B");

    EXPECT_EQ(VarHelper::ToFormatNumber(1234567), "1,234,567");
    EXPECT_EQ(VarHelper::ToFormatNumber(-1000), "-1,000");
    // The same edge in 32 bits: the magnitude 2147483648 does not fit in an int.
    EXPECT_EQ(VarHelper::ToFormatNumber(INT32_MIN), "-2,147,483,648");
    EXPECT_EQ(VarHelper::ToIntFormatNumber("1,234,567"), 1234567);
    // The dot is not taken for a decimal point here, and the two zeros after the comma add no
    // digits to the result.
    EXPECT_EQ(VarHelper::ToIntFormatNumber("1.234,00 "), 1234);
    // Unreadable or empty text gives 0 instead of throwing, so a caller can't tell it from a real
    // zero.
    EXPECT_EQ(VarHelper::ToIntFormatNumber("12a"), 0);
    EXPECT_EQ(VarHelper::ToIntFormatNumber(""), 0);

    // Fractions of a second are cut: 75.9 becomes 75, one minute and 15 seconds. Minutes run on
    // past an hour, 3900 / 60 = 65, and negative times show as zero.
    EXPECT_EQ(VarHelper::ToTimerFormatNumber(75.9f), "01:15");
    EXPECT_EQ(VarHelper::ToTimerFormatNumber(3900), "65:00");
    EXPECT_EQ(VarHelper::ToTimerFormatNumber(-3), "00:00");

    // Away from zero the tolerance is relative to the size of the values. For 1e30 the gap is
    // about 1e24, yet that is one millionth of the value and lies within 1e-5.
    EXPECT_TRUE(VarHelper::NearlyEqual(1.0f, 1.0f + 1e-7f, 1e-5f));
    EXPECT_FALSE(VarHelper::NearlyEqual(1.0f, 1.1f, 1e-5f));
    EXPECT_TRUE(VarHelper::NearlyEqual(0.0f, 1e-6f, 1e-5f));  // near zero: absolute difference
    EXPECT_FALSE(VarHelper::NearlyEqual(0.0f, 1e-3f, 1e-5f));
    EXPECT_TRUE(VarHelper::NearlyEqual(1e30f, 1.000001e30f, 1e-5f));
    // The difference of these two exceeds the largest float and becomes infinite. The result must
    // still be false.
    EXPECT_FALSE(VarHelper::NearlyEqual(3.4e38f, -3.4e38f, 1e-5f));
    // NaN equals nothing, not even itself, however wide the tolerance.
    EXPECT_FALSE(VarHelper::NearlyEqual(NAN, NAN, 1.0f));
}

TEST(VarHelper, TextHelpersWorkOnWholeUtf8Characters) {
    // The accented letter takes two bytes in UTF-8, so changing the case of the first byte alone
    // would break it.
    EXPECT_EQ(VarHelper::FirstCharToUpper("émile"), "Émile");
    EXPECT_EQ(VarHelper::FirstCharToUpper("ñandú"), "Ñandú");
    EXPECT_EQ(VarHelper::FirstCharToLower("Ángel"), "ángel");
    EXPECT_EQ(VarHelper::CapitalizeFirstCharacter("abc"), "Abc");
    EXPECT_EQ(VarHelper::FirstCharToUpper(""), "");
    EXPECT_EQ(VarHelper::FirstCharToUpper("\xFFz"), "\xFFz");  // a broken byte is left alone
    // The part after the first underscore, up to a second one if present, is returned with its
    // first letter lowered. With no underscore there is no such part and the result is empty.
    EXPECT_EQ(VarHelper::SplitClassName("PreK_IdentifyNumbers_5"), "identifyNumbers");
    EXPECT_EQ(VarHelper::SplitClassName("K_Count"), "count");
    EXPECT_EQ(VarHelper::SplitClassName("NoUnderscore"), "");

    // With duplicate names the first pair wins, so "b" gives 2 and not 3. An unknown name gives
    // empty text.
    EXPECT_EQ(VarHelper::FindTextValue("b", {{"a", "1"}, {"b", "2"}, {"b", "3"}}), "2");
    EXPECT_EQ(VarHelper::FindTextValue("z", {{"a", "1"}}), "");
    // A std::map iterates in key order, so the index is the key's rank: 1.5 comes after 0.5 and
    // has index 1. A missing key gives -1.
    std::map<float, bool> keys{{0.5f, true}, {1.5f, false}};
    EXPECT_EQ(VarHelper::GetIndexOfKey(keys, 1.5f), 1);
    EXPECT_EQ(VarHelper::GetIndexOfKey(keys, 2.0f), -1);
    EXPECT_EQ(VarHelper::GetEnumCount<Fruit>(), 3);
}

TEST(VarHelper, BytesHexAndMd5) {
    // The zero byte must print as two digits, otherwise the text would be too short to read back.
    // Output is in capitals, while reading accepts either case.
    const uint8_t bytes[] = {0x00, 0xAB, 0x7F, 0xFF};
    EXPECT_EQ(VarHelper::ByteArrayToString(bytes), "00AB7FFF");
    EXPECT_EQ(VarHelper::StringToByteArray("00ab7FFF"), (std::vector<uint8_t>{0x00, 0xAB, 0x7F, 0xFF}));
    EXPECT_EQ(VarHelper::StringToByteArray("abc").size(), 1u);  // odd last digit ignored
    EXPECT_THROW(VarHelper::StringToByteArray("0g"), std::invalid_argument);
    // RFC 1321 test suite, and a non-ASCII text as UTF-8 bytes.
    EXPECT_EQ(VarHelper::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(VarHelper::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(VarHelper::Md5Sum("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(VarHelper::Md5Sum("ñ"), VarHelper::Md5Sum("\xC3\xB1"));
}

TEST(VarHelper, PointsAndGenericFields) {
    const engine::Vec2 pts[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The mean of the corners: x is (0 + 2 + 2 + 0) / 4 = 1, and y likewise. No points would mean
    // dividing by zero, so an empty set throws.
    EXPECT_EQ(VarHelper::Centroid(pts), engine::Vec2(1, 1));
    EXPECT_THROW(VarHelper::Centroid({}), std::invalid_argument);
    EXPECT_EQ(VarHelper::ToVector3(pts)[2], engine::Vec3(2, 2, 0));
    EXPECT_EQ(VarHelper::Abs({-1, 2}), engine::Vec2(1, 2));

    engine::Engine eng;
    // Registers both fields under the names that the calls below pass as text.
    engine::TypeRegistry::Get().Register<Tagged>("UtilTagged", [](auto& b) {
        b.Field("label", &Tagged::label).Field("count", &Tagged::count);
    });
    auto* t = eng.world().CreateObject("t")->AddComponent<Tagged>();
    // Writes the field's own name into the field and returns it with the type in front.
    EXPECT_EQ(VarHelper::SendValueToGenericVar(*t, "label"), "string label");
    EXPECT_EQ(t->label, "label");
    EXPECT_THROW(VarHelper::SendValueToGenericVar(*t, "missing"), std::invalid_argument);
    EXPECT_THROW(VarHelper::SendValueToGenericVar(*t, "count"), std::invalid_argument);  // not a text field
}

TEST(DateHelper, FixedFormatsParseExactlyAndCalendarArithmeticTruncates) {
    engine::Engine eng;  // manual clock: 2026-01-05 09:00:00
    EXPECT_EQ(DateHelper::NowDate(), "2026-01-05");
    EXPECT_EQ(DateHelper::NowDateTime(), "2026-01-05 09:00:00");
    // Counts to 23:59:59 and not to midnight, so at 09:00:00 it shows one second less than 15
    // hours.
    EXPECT_EQ(DateHelper::HoursLeftInDay(), "14:59:59");
    // True when the text equals the clock's current date in year-month-day form. The day before
    // and a date in another layout both give false.
    EXPECT_TRUE(DateHelper::CheckIfDateChanged("2026-01-05"));
    EXPECT_FALSE(DateHelper::CheckIfDateChanged("2026-01-04"));
    EXPECT_FALSE(DateHelper::CheckIfDateChanged("05/01/2026"));

    const DateTime d{2026, 3, 7, 14, 5, 9, 0};
    EXPECT_EQ(DateHelper::ParseDateToMonthFirst(d), "March 07 2026");
    EXPECT_EQ(DateHelper::MonthDayHourFormat(d), "Mar 7 2026, 14:05");

    EXPECT_EQ(DateHelper::ParseDateTime("2026-03-07 14:05:09"), d);
    // The all-zero date is not refused like other impossible dates: it maps to a fixed moment in
    // 1971, which callers can receive as a normal value.
    EXPECT_EQ(DateHelper::ParseDateTime("0000-00-00 00:00:00"), (DateTime{1971, 1, 1, 1, 1, 1, 0}));
    // One defect each: a day February lacks, a one-digit month, a T as separator, hour 24, missing
    // seconds and empty text. Each gives no value instead of an exception.
    for (const char* bad : {"2026-02-30 00:00:00", "2026-3-07 14:05:09", "2026-03-07T14:05:09", "2026-03-07 24:00:00",
                            "2026-03-07 14:05", ""})
        EXPECT_FALSE(DateHelper::ParseDateTime(bad).has_value()) << bad;
    EXPECT_EQ(DateHelper::ParseDate("2024-02-29"), (DateTime{2024, 2, 29}));
    EXPECT_FALSE(DateHelper::ParseDate("2023-02-29").has_value());

    const DateTime a{2026, 1, 1, 0, 0, 1, 900}, b{2026, 1, 1, 0, 0, 0, 0};
    // The moments are 1.9 seconds apart. Cutting toward zero gives 1 and -1, where rounding down
    // would give -2 for the second.
    EXPECT_EQ(DateHelper::DiffInSeconds(a, b), 1);
    EXPECT_EQ(DateHelper::DiffInSeconds(b, a), -1);
    EXPECT_EQ(DateHelper::ToUnixTime(DateTime{1970, 1, 2}), 86400);
    // Half a second before the epoch also cuts toward zero, so it gives 0 and not -1.
    EXPECT_EQ(DateHelper::ToUnixTime(DateTime{1969, 12, 31, 23, 59, 59, 500}), 0);
}

TEST(DateHelper, ServerTimesConvertFromUtcToTheMachineZone) {
    setenv("TZ", "Europe/Madrid", 1);
    // The C library keeps its own copy of the zone, so tzset makes it read the changed variable.
    tzset();
    // Madrid is two hours ahead of UTC in July and one hour ahead in January, so the offset has to
    // come from the date converted and not from today.
    EXPECT_EQ(DateHelper::ParseServerDateTime("2026-07-01 10:00:00"), (DateTime{2026, 7, 1, 12, 0, 0, 0}));
    EXPECT_EQ(DateHelper::ParseServerDateTime("2026-01-01 10:00:00"), (DateTime{2026, 1, 1, 11, 0, 0, 0}));
    // The input is local time: 01:00 in Madrid is midnight UTC, which leaves the 250 milliseconds.
    EXPECT_EQ(DateHelper::ToMilliseconds(DateTime{1970, 1, 1, 1, 0, 0, 250}), 250);
    // The variable belongs to the whole process, so it is removed again before other tests run.
    unsetenv("TZ");
    tzset();
}

TEST(ColorHelper, SixHexDigitsRoundTrip) {
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex. Alpha has no place in six digits and
    // is dropped.
    EXPECT_EQ(ColorHelper::ColorToHex({1, 0.5f, 0, 0.2f}), "FF8000");
    // Channels are clamped to 0 to 1 before conversion, and NaN becomes 0.
    EXPECT_EQ(ColorHelper::ColorToHex({2, -1, NAN}), "FF0000");
    engine::Color c = ColorHelper::HexToColor("4D86D7");
    EXPECT_EQ(ColorHelper::ColorToHex(c), "4D86D7");
    // The text carries no alpha, so a parsed colour is fully opaque.
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(ColorHelper::HexToColor("#ff0000"), engine::Color(1, 0, 0, 1));
    EXPECT_THROW(ColorHelper::HexToColor("12345"), std::invalid_argument);
    EXPECT_THROW(ColorHelper::HexToColor("12345G"), std::invalid_argument);
}

TEST(ObjectUtilities, ChildrenAreFoundDeepAndDestroyedAtTheEndOfTheFrame) {
    engine::Engine eng;
    auto& w = eng.world();
    engine::GameObject* root = w.CreateObject("Root");
    engine::GameObject* a = w.CreateObject("Apple(Clone)", &root->transform());
    w.CreateObject("Pear", &root->transform());
    engine::GameObject* deep = w.CreateObject("Seed", &a->transform());
    w.CreateObject("Apple core", &root->transform());

    EXPECT_EQ(foundation::core::FindDeepChild(root->transform(), "Seed"), &deep->transform());
    EXPECT_EQ(foundation::core::FindDeepChild(root->transform(), "Nothing"), nullptr);

    TextUtils::CleanGameObjectName(*a, "(Clone)");
    EXPECT_EQ(a->name(), "Apple");
    // Removing empty text has to leave the name alone.
    TextUtils::CleanGameObjectName(*a, "");
    EXPECT_EQ(a->name(), "Apple");

    // Marks the two children whose names contain "Apple", including "Apple core". They stay in the
    // child list until the frame ends, so childCount still counts them.
    TransformUtilities::DestroyChildrenCondition(root->transform(), "Apple");
    EXPECT_EQ(root->transform().childCount(), 3);  // still there until the frame ends
    // By position the last child is "Apple core", but it is already marked. Skipping marked
    // children leads to the pear, which is why no child is left after the step.
    TransformUtilities::DestroyLastChild(root->transform());  // the pear: apples are on their way out
    eng.Step(1.0 / 60);
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_THROW(TransformUtilities::DestroyLastChild(root->transform()), std::out_of_range);

    // A density of 320 doubles the threshold from 10 to 20. A low or zero density leaves it at 10.
    EXPECT_EQ(DragHelper::ScaledDragThreshold(10, 320), 20);
    EXPECT_EQ(DragHelper::ScaledDragThreshold(10, 96), 10);  // never below the current value
    EXPECT_EQ(DragHelper::ScaledDragThreshold(10, 0), 10);

    engine::Device::SetScreenDpi(320);
    EXPECT_FALSE(DragHelper::SetDragThreshold());  // no event system yet
    auto* events = w.CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
    EXPECT_TRUE(DragHelper::SetDragThreshold());
    EXPECT_EQ(events->pixelDragThreshold, 20);
    // The density is set through a static call, so it is put to 0 to keep 320 from reaching other
    // tests.
    engine::Device::SetScreenDpi(0);
}

TEST(ConsoleToGUI, KeepsTheNewestLinesFirstAndCutsAtWholeCharacters) {
    engine::Engine eng;
    // The log text is static and shared by all consoles, so lines from earlier tests have to go
    // first.
    foundation::ConsoleToGUI::Clear();
    engine::GameObject* o = eng.world().CreateObject("Console");
    o->AddComponent<foundation::ConsoleToGUI>();
    o->AddComponent<foundation::ConsoleToGUI>();  // a second console does not double the lines
    engine::Log::Info("first");
    engine::Log::Warning("second");
    // Newer lines go on top. The stored log puts the level before a warning, while output holds
    // the bare text of the latest message.
    EXPECT_EQ(foundation::ConsoleToGUI::myLog(), "WARNING: second\nfirst\n");
    EXPECT_EQ(foundation::ConsoleToGUI::output(), "second");

    // Lines from another thread arrive too.
    std::thread([] { engine::Log::Info("worker"); }).join();
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test.
    EXPECT_EQ(foundation::ConsoleToGUI::myLog().rfind("worker\n", 0), 0u);

    // 5001 characters, two-byte ones: the newest 4000 characters are kept, no byte split.
    foundation::ConsoleToGUI::SetLog(std::string(4999, 'a'));
    engine::Log::Info("ñ");  // "ñ\n" on top: 5001 characters
    std::string log = foundation::ConsoleToGUI::myLog();
    EXPECT_EQ(log.rfind("ñ\n", 0), 0u);
    // Passing 5000 characters cuts the log to 4000, not to 5000. The two-byte letter makes those
    // 4000 characters 4001 bytes, so the limit counts characters.
    EXPECT_EQ(log.size(), 4001u);  // "ñ" is two bytes
    // 4998 plus a letter and a line break is exactly 5000, which does not exceed the limit.
    foundation::ConsoleToGUI::SetLog(std::string(4998, 'a'));
    engine::Log::Info("b");  // 5000 characters: kept whole
    EXPECT_EQ(foundation::ConsoleToGUI::myLog().size(), 5000u);

    // Destroying the object removes both consoles, so later messages must no longer reach the
    // static log.
    eng.world().DestroyImmediate(o);
    engine::Log::Info("after");
    EXPECT_EQ(foundation::ConsoleToGUI::myLog().find("after"), std::string::npos);
}

TEST(ConsoleToGUI, ShowsTheLogWindowWhileEnabledAndSurvivesItsRendererGoingFirst) {
    engine::Engine eng;
    engine::GameObject* headless = eng.world().CreateObject("NoRenderer");
    // With no render system there is nothing to draw into, so the console works without a window.
    EXPECT_FALSE(headless->AddComponent<foundation::ConsoleToGUI>()->windowShown());

    foundation::ConsoleToGUI* console = nullptr;
    {
        // Lives in an inner scope so that it is destroyed before the engine, the order this test
        // is about.
        engine::render::RenderSystem rs(eng, 800, 600);
        engine::GameObject* o = eng.world().CreateObject("Console");
        console = o->AddComponent<foundation::ConsoleToGUI>();
        EXPECT_TRUE(console->windowShown());
        engine::Log::Info("shown");
        eng.Step(1.0 / 60);
        EXPECT_FALSE(rs.lastFrame().commands().empty());
        // The window follows the active state of the object. It is switched on again so that the
        // console is still enabled when the renderer goes.
        o->SetActive(false);
        EXPECT_FALSE(console->windowShown());
        o->SetActive(true);
        EXPECT_TRUE(console->windowShown());
    }
    // The renderer is gone while the console is still enabled; tearing the world down after it
    // must not touch the dead renderer.
}
