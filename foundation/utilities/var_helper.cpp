/*
 * Converts values to and from text, draws random numbers and does small float and point
 * arithmetic. Most of it is stateless; `_lastValue` carries over between calls of UniqueRandomInt,
 * and the draws advance the engine's shared generator. The text helpers build on the local
 * functions here: MapFirst changes one character through MapCase, Group places the thousands
 * commas, and Md5Sum formats its digest with ByteArrayToString. Unusable arguments mostly throw,
 * but ToIntFormatNumber and ToTimerFormatNumber answer with a zero value instead.
 */
#include "foundation/utilities/var_helper.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>

#include "engine/text/utf8.hpp"

namespace foundation::core::utilities {
namespace {

// Case mapping of one code point by Unicode rules (the C.UTF-8 locale's tables), never the
// machine's regional settings. Without that locale only ASCII letters change.
char32_t MapCase(char32_t c, bool upper) {
    // The lookup runs once, on the first call. The locale is static as well because the facet
    // pointer is valid only while a locale holding it exists. A missing locale makes the
    // constructor throw, which leaves the pointer null.
    static const std::ctype<wchar_t>* facet = [] () -> const std::ctype<wchar_t>* {
        try {
            static const std::locale utf8("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(utf8);
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    // Where wchar_t has 16 bits, a larger code point would be cut to a different character; it
    // skips the facet and comes back unchanged.
    if (facet && c <= char32_t(std::numeric_limits<wchar_t>::max()))
        return char32_t(upper ? facet->toupper(wchar_t(c)) : facet->tolower(wchar_t(c)));
    if (upper && c >= 'a' && c <= 'z') return c - 32;
    if (!upper && c >= 'A' && c <= 'Z') return c + 32;
    return c;
}

// The result is built anew instead of edited in place, since the other case of a character can
// take a different number of UTF-8 bytes. After decoding, `pos` marks where the untouched rest
// begins.
std::string MapFirst(std::string_view input, bool upper) {
    if (input.empty()) return {};
    size_t pos = 0;
    char32_t first = engine::text::DecodeUtf8(input, pos);
    if (first == engine::text::kReplacementChar) return std::string(input);  // not a character: leave the bytes
    std::string out;
    engine::text::AppendUtf8(out, MapCase(first, upper));
    out.append(input.substr(pos));
    return out;
}

std::string Group(unsigned long long magnitude) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come are a multiple of three: for 1234567 that
        // is at i = 1 (six left) and i = 4 (three left). The test i > 0 keeps 123 from becoming
        // ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string VarHelper::FindTextValue(std::string_view textKey,
                                     const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (auto& [k, v] : pairs)
        if (k == textKey) return v;
    return {};
}

std::vector<int> VarHelper::GenerateRandomNumbersList(size_t count) {
    // This check must come before count - 1 is computed, which would wrap around for a count of 0.
    if (count < 7)
        throw std::invalid_argument("GenerateRandomNumbersList needs at least seven elements, got " +
                                    std::to_string(count));
    // Six distinct values of 0..count-2: a partial shuffle, so it never retries.
    std::vector<int> pool(count - 1);
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = int(i);
    auto& rng = engine::Random::Shared();
    // Step i swaps a value from the slots i and up into slot i and never touches the earlier
    // slots, so the first six stay distinct. With count = 7 the pool holds 0 to 5 and the result
    // is a permutation of it.
    for (int i = 0; i < 6; ++i) std::swap(pool[size_t(i)], pool[size_t(rng.Range(i, int(pool.size())))]);
    pool.resize(6);
    return pool;
}

int VarHelper::UniqueRandomInt(int min, int max) {
    if (max <= min)
        throw std::invalid_argument("UniqueRandomInt: the range [" + std::to_string(min) + ", " + std::to_string(max) +
                                    ") is empty");
    auto& rng = engine::Random::Shared();
    int value;
    // A one-value range needs its own branch: if that value was also the last one, nothing would
    // remain to draw from.
    if (max - 1 == min) {
        value = min;
    } else if (_lastValue >= min && _lastValue < max) {
        // Uniform over the range without the last value: draw from one value fewer and skip it.
        value = rng.Range(min, max - 1);
        // For [1, 5) with last value 3, the draw gives 1, 2 or 3, and 3 moves up to 4, so 1, 2 and
        // 4 are equally likely.
        if (value >= _lastValue) ++value;
    } else {
        value = rng.Range(min, max);
    }
    // All callers share this value, whatever their ranges. It starts at 0, so a first call over a
    // wider range containing 0 cannot return 0.
    _lastValue = value;
    return value;
}

bool VarHelper::RandomBool() { return engine::Random::Shared().Value() >= 0.5f; }

std::string VarHelper::SendValueToGenericVar(engine::Component& script, const std::string& varName) {
    // Because the component is polymorphic, typeid gives the type of the actual object, not
    // engine::Component.
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(typeid(script));
    if (!info) throw std::invalid_argument("SendValueToGenericVar: the component's type is not registered");
    const engine::MemberField<engine::Component>* field = info->FindField(varName);
    if (!field)
        throw std::invalid_argument("SendValueToGenericVar: " + info->name + " has no field '" + varName + "'");
    engine::LoadContext ctx;
    ctx.file = "SendValueToGenericVar";
    ctx.field = varName;
    field->load(script, engine::Json(varName), ctx);
    // The loader reports problems by collecting them in the context, so the list has to be read
    // after the call; the first entry becomes the exception's text.
    if (!ctx.errors.empty()) throw std::invalid_argument(ctx.errors.front());
    return field->kind + " " + field->name;
}

bool VarHelper::NearlyEqual(float a, float b, float epsilon) {
    if (a == b) return true;  // shortcut, handles infinities
    const float absA = std::fabs(a), absB = std::fabs(b), diff = std::fabs(a - b);
    if (a == 0 || b == 0 || diff < std::numeric_limits<float>::denorm_min()) return diff < epsilon;
    // For 1000 and 1001 this is 1 / 2001, about 0.0005. The cap keeps the divisor finite when the
    // sum of two huge values overflows. A NaN operand makes the comparison false.
    return diff / std::min(absA + absB, std::numeric_limits<float>::max()) < epsilon;
}

std::string VarHelper::FirstCharToUpper(std::string_view input) { return MapFirst(input, true); }
std::string VarHelper::FirstCharToLower(std::string_view input) { return MapFirst(input, false); }

std::string VarHelper::SplitClassName(std::string_view className) {
    size_t first = className.find('_');
    if (first == std::string_view::npos) return {};
    std::string_view rest = className.substr(first + 1);
    // Without a second "_" the find gives npos and substr takes everything left. Two underscores
    // in a row give an empty name.
    return FirstCharToLower(rest.substr(0, rest.find('_')));
}

std::string VarHelper::ToFormatNumber(int number) {
    unsigned long long magnitude = number < 0 ? 0ull - (unsigned long long)(long long)number : (unsigned long long)number;
    return (number < 0 ? "-" : "") + Group(magnitude);
}

int VarHelper::ToIntFormatNumber(std::string_view formatNumber) {
    std::string s(formatNumber);
    // This must run before the separators are removed: "12,00 " becomes 12, whereas dropping only
    // the comma would give 1200.
    for (size_t p; (p = s.find(",00 ")) != std::string::npos;) s.erase(p, 4);
    std::erase_if(s, [](char c) { return c == ',' || c == '.'; });
    std::string_view v = s;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    // std::from_chars accepts a leading '-' but not a '+', so the plus sign is removed by hand.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    int out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text has to be consumed, so "12a" gives 0 and not 12; a number too large for int
    // gives 0 as well.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return 0;
    return out;
}

std::string VarHelper::ToTimerFormatNumber(float elapsedTime) {
    if (!std::isfinite(elapsedTime) || elapsedTime <= 0) return "00:00";
    long long total = (long long)elapsedTime;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", total / 60, total % 60);
    return buf;
}

std::string VarHelper::ShortNumber(long long num) {
    const bool negative = num < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude does
    // not fit the signed type.
    unsigned long long n = negative ? 0ull - (unsigned long long)num : (unsigned long long)num;
    // Keep the three leading digits.
    unsigned long long scale = 1;
    while (n / scale >= 1000) scale *= 10;
    // The lower digits are cut, not rounded: 999999 becomes 999000 and prints as "999K", never as
    // "1000K".
    n = n / scale * scale;
    const char* suffix = "";
    unsigned long long unit = 1;
    if (n >= 1000000000ull) unit = 1000000000ull, suffix = "B";
    else if (n >= 1000000ull) unit = 1000000ull, suffix = "M";
    else if (n >= 1000ull) unit = 1000ull, suffix = "K";
    std::string out = negative ? "-" : "";
    // Returning here also keeps unit / 100 below from being zero, which would then be a divisor.
    if (unit == 1) return out + Group(n);
    out += std::to_string(n / unit);
    // Two decimals at most; with three significant digits nothing is lost beyond them.
    unsigned long long hundredths = n % unit / (unit / 100);
    if (hundredths) {
        char buf[24];
        // The leading zero matters: 1050 leaves 5 hundredths, written "05" for "1.05K". For 1500
        // the "50" loses its last zero and gives "1.5K".
        std::snprintf(buf, sizeof buf, "%02llu", hundredths);
        std::string dec = buf;
        while (!dec.empty() && dec.back() == '0') dec.pop_back();
        out += "." + dec;
    }
    return out + suffix;
}

std::vector<engine::Vec3> VarHelper::ToVector3(std::span<const engine::Vec2> points) {
    std::vector<engine::Vec3> out;
    out.reserve(points.size());
    for (auto p : points) out.emplace_back(p.x, p.y, 0.0f);
    return out;
}

// This is the mean of the points, not the centre of the area they enclose, so a repeated point
// weighs more.
engine::Vec2 VarHelper::Centroid(std::span<const engine::Vec2> points) {
    if (points.empty()) throw std::invalid_argument("Centroid of no points");
    double x = 0, y = 0;
    for (auto p : points) x += p.x, y += p.y;
    return {float(x / double(points.size())), float(y / double(points.size()))};
}

std::string VarHelper::ByteArrayToString(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::vector<uint8_t> VarHelper::StringToByteArray(std::string_view hex) {
    std::vector<uint8_t> out(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        // The high digit is tested first, so the message names the earlier of two bad positions.
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("StringToByteArray: not a hexadecimal digit at position " +
                                        std::to_string(hi < 0 ? 2 * i : 2 * i + 1));
        out[i] = uint8_t(hi * 16 + lo);
    }
    return out;
}

std::string VarHelper::Md5Sum(std::string_view strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("Md5Sum: the MD5 digest is not available from libcrypto");
    std::string hex = ByteArrayToString(std::span<const uint8_t>(digest, length));
    // ByteArrayToString writes upper case, so its letters A to F are lowered here.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return char(c >= 'A' && c <= 'F' ? c + 32 : c); });
    return hex;
}

}  // namespace foundation::core::utilities
