// Small value helpers shared by the whole app: null tests for pointers and handles, list picks,
// number formatting that ignores the machine's regional settings, hex and MD5 text.
// Random draws come from the engine's shared generator, so a seeded session replays.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/registry.hpp"

namespace engine::render {
class Sprite;
}

namespace foundation::core::utilities {

struct VarHelper {
    // The last result of UniqueRandomInt.
    static inline int _lastValue = 0;

    // ---- Null tests ----
    // Plain null: a null pointer, or a handle that never named an object.
    template <class T>
    static bool IsNull(const T* value) { return value == nullptr; }
    template <class T>
    static bool IsNull(const std::shared_ptr<T>& value) { return !value; }
    template <class T>
    static bool IsNull(const engine::Handle<T>& value) { return !value.Id(); }

    // Null or destroyed. A raw pointer must not outlive the frame it was taken in (keep a
    // handle instead): only then can its Alive flag still be read.
    static bool IsNullImmediate(const engine::Object* value) { return value == nullptr || !value->Alive(); }
    template <class T>
    static bool IsNullImmediate(const engine::Handle<T>& value) { return !value; }
    template <class T>
    static bool IsNullImmediate(const std::shared_ptr<T>& value) { return !value; }

    // Text: empty (or a null C string). Anything else: as IsNullImmediate.
    static bool CheckNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool CheckNullOrEmpty(const std::string& text) { return text.empty(); }
    static bool CheckNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    template <class T>
    static bool CheckNullOrEmpty(const T& value) { return IsNullImmediate(value); }

    // Null, or a value whose text form is "0" or "-1".
    template <class T>
        requires std::is_arithmetic_v<T>
    static bool IsNullOrZero(T value) { return value == T(0) || value == T(-1); }
    static bool IsNullOrZero(std::string_view text) { return text == "0" || text == "-1"; }
    static bool IsNullOrZero(const std::string& text) { return IsNullOrZero(std::string_view(text)); }
    static bool IsNullOrZero(const char* text) { return text == nullptr || IsNullOrZero(std::string_view(text)); }
    template <class T>
    static bool IsNullOrZero(const T* value) { return value == nullptr; }

    // ---- Lists ----
    // Throws std::invalid_argument when the list is empty.
    template <class T>
    static void CheckList(const std::vector<T>& values) {
        if (values.empty()) throw std::invalid_argument("the list is empty");
    }
    // An element at a random index; throws std::out_of_range for an empty list.
    template <class T>
    static const T& PickRandomValueFromList(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("PickRandomValueFromList: the list is empty");
        return list[size_t(engine::Random::Shared().Range(0, int(list.size())))];
    }
    // Removes every null (or destroyed, for handles) element in place; returns the same list.
    template <class T>
    static std::vector<T*>& RemoveNullsFromList(std::vector<T*>& list) {
        std::erase(list, nullptr);
        return list;
    }
    template <class T>
    static std::vector<engine::Handle<T>>& RemoveNullsFromList(std::vector<engine::Handle<T>>& list) {
        std::erase_if(list, [](const engine::Handle<T>& h) { return !h; });
        return list;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>>& RemoveNullsFromList(std::vector<std::shared_ptr<T>>& list) {
        std::erase(list, nullptr);
        return list;
    }
    // The position of `key` among the container's keys in its iteration order; -1 when absent.
    template <class Map, class Key>
    static int GetIndexOfKey(const Map& map, const Key& key) {
        int i = 0;
        for (const auto& entry : map) {
            if (entry.first == key) return i;
            ++i;
        }
        return -1;
    }
    // The value of the first pair whose key is textKey; "" when none.
    static std::string FindTextValue(std::string_view textKey,
                                     const std::vector<std::pair<std::string, std::string>>& pairs);

    // Six distinct random integers from 0 to count - 2. Throws std::invalid_argument when the
    // collection has fewer than seven elements (there would not be six distinct values).
    static std::vector<int> GenerateRandomNumbersList(size_t count);
    // A random integer in [min, max) other than _lastValue, stored in _lastValue. A range of
    // one value gives that value; an empty range throws std::invalid_argument.
    static int UniqueRandomInt(int min, int max);
    // The shared generator's value in [0, 1] is at least 0.5.
    static bool RandomBool();

    // ---- Reflection over registered fields ----
    // Stores the text `varName` into the field named `varName` of the component's registered
    // type and returns the field's description ("string varName"). Throws std::invalid_argument
    // when the type is not registered, has no such field, or the field does not take text.
    static std::string SendValueToGenericVar(engine::Component& script, const std::string& varName);

    // ---- Objects and resources ----
    // The sprite named spriteName among the sprites directly under the resource folder
    // spritesPath; null when there is none.
    static std::shared_ptr<engine::render::Sprite> GetSpriteImage(std::string_view spritesPath,
                                                                  std::string_view spriteName);
    // Deactivates and reactivates the object, so its disable and enable hooks run again.
    static void DisableEnableGameObject(engine::GameObject& gameObj);

    template <class E>
    static int GetEnumCount() { return int(engine::EnumNames<E>::Values().size()); }

    // ---- Numbers ----
    // a == b; else near zero the absolute difference is below epsilon; else the difference
    // relative to |a| + |b| is. NaN is never nearly equal to anything.
    static bool NearlyEqual(float a, float b, float epsilon);

    // ---- Text (UTF-8; the first character is one code point, never a cut byte) ----
    static std::string FirstCharToUpper(std::string_view input);
    static std::string CapitalizeFirstCharacter(std::string_view text) { return FirstCharToUpper(text); }
    static std::string FirstCharToLower(std::string_view input);
    // "Prefix_MainName_Rest" gives "mainName": the part after the first "_" up to the next one,
    // its first character lower-cased; "" when there is no "_".
    static std::string SplitClassName(std::string_view className);

    // 1234567 -> "1,234,567" (',' grouping, '-' sign, on every machine).
    static std::string ToFormatNumber(int number);
    // Removes ",00 ", then every ',' and '.', and reads the rest as an integer; 0 when it is not one.
    static int ToIntFormatNumber(std::string_view formatNumber);
    // Seconds as "mm:ss" (whole seconds, truncated); minutes keep counting past an hour
    // ("65:00"); negative or not finite gives "00:00".
    static std::string ToTimerFormatNumber(float elapsedTime);
    // Three leading digits, then "B", "M" or "K" with up to two decimals (123456 -> "123K",
    // 1234567 -> "1.23M"), below 1000 the number itself; negative numbers keep their sign.
    static std::string ShortNumber(long long num);

    // ---- 2D points ----
    static std::vector<engine::Vec3> ToVector3(std::span<const engine::Vec2> points);
    // Throws std::invalid_argument for no points.
    static engine::Vec2 Centroid(std::span<const engine::Vec2> points);
    static engine::Vec2 Abs(engine::Vec2 v) { return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y}; }

    // ---- Bytes ----
    // Upper-case hexadecimal, two digits per byte.
    static std::string ByteArrayToString(std::span<const uint8_t> bytes);
    // Every two hexadecimal digits as one byte (an odd last digit is ignored). Throws
    // std::invalid_argument naming the position of a character that is not a hex digit.
    static std::vector<uint8_t> StringToByteArray(std::string_view hex);
    // The MD5 digest (RFC 1321) of the text's bytes (UTF-8) as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view strToEncrypt);
};

}  // namespace foundation::core::utilities
