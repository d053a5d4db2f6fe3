/*
 * Converts a learner profile to its JSON document and back. Writing has two routes, the tree built
 * by GetProfileDictionary and the text streamed by WriteProfileText, and a change of layout must
 * be made in both. Reading parses the text and walks the tree with Reader, which keeps its
 * position in path_ so that messages can name the spot. A structural fault ends the read with an
 * error and no profile, while an unknown language or an odd day key only adds a warning and the
 * read goes on.
 */
#include "learners/profile_document.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/device/culture.hpp"
#include "engine/json.hpp"
#include "learners/day_key.hpp"

namespace learners {
namespace {

using Json = ProfileJson;

std::string Key(std::string_view k) { return std::string(k); }

// ---------------------------------------------------------------------------------------------
// Writer

Json DayObject(const DailyResult& day) {
    // The object keeps insertion order, so the order of these assignments is the order in the text
    // and has to match WriteProfileText.
    Json o = Json::object();
    o[Key(Profile::attemptsKey)] = day.attempts;
    o[Key(Profile::successesKey)] = day.successes;
    o[Key(Profile::starLevelKey)] = day.starLevel;
    return o;
}

// Keys of the records' maps are unique already: append without the ordered object's linear
// search for an equal key, which makes building a long history quadratic.
void AppendMember(Json& object, std::string key, Json value) {
    using Pairs = std::vector<std::pair<const std::string, Json>>;
    // The library's ordered object derives from a vector of pairs; the cast reaches the vector's
    // own emplace_back, which does no search. A key passed twice would therefore appear twice in
    // the document.
    static_cast<Pairs&>(object.get_ref<Json::object_t&>()).emplace_back(std::move(key), std::move(value));
}

// The result is a JSON string in both cases, which WriteProfileText relies on when it takes a
// string reference from it. A language without a name is written as its number.
Json LanguageText(engine::SystemLanguage language) {
    std::string_view name = engine::SystemLanguageName(language);
    if (!name.empty()) return std::string(name);
    return std::to_string(int(language));
}

// ---------------------------------------------------------------------------------------------
// Reader

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Unlike std::isspace, this does not depend on the locale and is defined for negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A decimal integer with an optional sign and surrounding blanks, inside 32 bits.
std::optional<int> ParseDecimal(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    // One sign at most is taken off: in "+-5" the minus remains and fails the digit test below.
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // Every character is checked before any is used, so "12a" and "1.5" are refused and not read
    // as 12 and 1.
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    long long v = 0;
    for (char c : s) {
        v = v * 10 + (c - '0');
        // The limit is one above INT_MAX so that "-2147483648" gets through; the positive
        // 2147483648 is refused by the range test below. Leaving early also keeps a long run of
        // digits from overflowing v.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return int(v);
}

std::optional<int> FromDouble(double d) {
    // NaN would pass both comparisons of the range test, since each is false for it, so it has to
    // be stopped here.
    if (!std::isfinite(d)) return std::nullopt;
    double r = std::round(d);  // halves away from zero...
    // For 2.5 this gives 2 * round(1.25) = 2, and for 3.5 it gives 2 * round(1.75) = 4.
    if (std::fabs(d - std::trunc(d)) == 0.5) r = 2.0 * std::round(d / 2.0);  // ...except exact halves: to even
    // The test follows the rounding and precedes the cast, because casting a double outside the
    // range of int is undefined. So 2147483647.4 is accepted, while 2147483647.5 rounds to
    // 2147483648 and is refused.
    if (r < double(INT_MIN) || r > double(INT_MAX)) return std::nullopt;
    return int(r);
}

// Where the reader is, for messages: "students[1].exerciseResults.K".
class Reader {
public:
    // Only ReadError is turned into a result here; other exceptions pass through and are caught in
    // ReadProfileText.
    ProfileReadResult Read(const Json* top) {
        ProfileReadResult result;
        try {
            if (!top || !top->is_object()) throw ReadError("the document is not a JSON object");
            result.profile = ReadProfile(*top, result);
        } catch (const ReadError& e) {
            // An error never comes with a profile, but warnings gathered before the fault stay in
            // the result.
            result.profile.reset();
            result.error = e.what();
        }
        return result;
    }

private:
    // One part for each member or element now being read, outermost first; Scope adds and removes
    // them.
    std::vector<std::string> path_;

    // Adds a part to the path for the lifetime of a local variable. The destructor also runs when
    // a ReadError unwinds, so the path stays balanced. Scopes must be named locals: a temporary
    // would remove its part at once.
    struct Scope {
        Reader& r;
        Scope(Reader& reader, std::string part) : r(reader) { r.path_.push_back(std::move(part)); }
        ~Scope() { r.path_.pop_back(); }
    };

    // Joins the parts with dots, except before an index: "students", "[1]" and "name" give
    // "students[1].name".
    std::string Where() const {
        std::string out;
        for (const std::string& p : path_) {
            // A part may be empty: a grade or exercise member named "".
            if (!out.empty() && (p.empty() || p.front() != '[')) out += '.';
            out += p;
        }
        return out.empty() ? "document" : out;
    }
    // The message is built before the throw, while the scopes that make up the path are still
    // open.
    [[noreturn]] void Fail(const std::string& what) const { throw ReadError(Where() + ": " + what); }

    static std::string TypeName(const Json& v) { return v.type_name(); }

    // The reference points into the document and lives as long as it does. A member that is
    // present but null passes here; the caller decides what null means.
    const Json& Required(const Json& object, std::string_view key) {
        auto it = object.find(key);
        if (it == object.end()) Fail("the required member \"" + Key(key) + "\" is missing");
        return *it;
    }

    const Json& RequiredObject(const Json& object, std::string_view key) {
        const Json& v = Required(object, key);
        if (!v.is_object()) {
            // The key joins the path only for this message, because callers open their own scope
            // for the member afterwards.
            Scope s(*this, Key(key));
            Fail("must be an object, not " + TypeName(v));
        }
        return v;
    }

    int Integer(const Json& v) {
        // ReadProfileInteger also takes numeric text, fractions, booleans and null, so the lines
        // below only choose the message for what it refused.
        if (auto i = ReadProfileInteger(v)) return *i;
        if (v.is_string()) Fail("the text \"" + v.get<std::string>() + "\" is not a 32-bit integer");
        if (v.is_number()) Fail("the number " + v.dump() + " is outside the 32-bit range");
        Fail("must be an integer, not " + TypeName(v));
    }

    int IntegerMember(const Json& object, std::string_view key) {
        const Json& v = Required(object, key);
        Scope s(*this, Key(key));
        return Integer(v);
    }

    // A member key naming a Grade or a GameKey: its exact name or its decimal number.
    template <class E>
    E EnumKey(const std::string& text, std::optional<E> (*fromName)(std::string_view),
              std::optional<E> (*fromNumber)(long long), const char* what) {
        // The exact name is tried before the number. A number that fromNumber does not know ends
        // the read like any other unknown text.
        if (auto byName = fromName(text)) return *byName;
        if (auto number = ParseDecimal(text))
            if (auto byNumber = fromNumber(*number)) return *byNumber;
        Fail("\"" + text + "\" names no " + what);
    }

    // Another type, null included, gives none and no error, so a name stored as a number makes an
    // unnamed learner.
    static std::optional<std::string> TextOrNone(const Json& v) {
        if (v.is_string()) return v.get<std::string>();
        return std::nullopt;
    }

    // The fixed-shape key of a stored day key; keys in no known shape are kept as they are.
    std::string DayKeyOf(const std::string& stored, ProfileReadResult& result) {
        // Two different stored keys can come out as the same day after normalising, so callers
        // must merge when the insertion finds the day taken.
        if (engine::ParseShortDate(stored)) return stored;
        if (auto normal = NormalizeDayKey(stored)) {
            result.warnings.push_back(Where() + ": the day \"" + stored + "\" is stored as \"" + *normal + "\"");
            return *normal;
        }
        result.warnings.push_back(Where() + ": \"" + stored + "\" names no day; kept as it is");
        return stored;
    }

    // The sum is formed in 64 bits, since overflow of int is undefined; 2147483647 + 1 stays
    // 2147483647.
    static int SaturatingAdd(int a, int b) {
        long long s = (long long)a + b;
        if (s > INT_MAX) return INT_MAX;
        if (s < INT_MIN) return INT_MIN;
        return int(s);
    }

    // The first fault ends the read, so the order of the members here decides which of several
    // faults is reported.
    Profile ReadProfile(const Json& top, ProfileReadResult& result) {
        Profile profile;
        profile.id = TextOrNone(Required(top, Profile::idKey));

        const Json& stamp = Required(top, Profile::lastModifiedKey);
        if (stamp.is_string()) profile.lastModified = ParseStamp(stamp.get<std::string>());
        if (!profile.lastModified)
            result.warnings.push_back("lastModified: " + stamp.dump() +
                                      " is not a date and time; the profile is read without a stamp");

        // The writer stores this index as text, such as "2"; text and number are both accepted.
        profile.currentStudentIndex = IntegerMember(top, Profile::studentIndexKey);

        const Json& language = Required(top, Profile::languageKey);
        // Without this test, null would be dumped as the text "null" and pass as an unknown
        // language with a mere warning.
        if (language.is_null()) {
            Scope s(*this, Key(Profile::languageKey));
            Fail("must not be null");
        }
        // A bare number is turned into its digits, so ReadLanguage handles 10 and "10" alike.
        result.languageText = language.is_string() ? language.get<std::string>() : language.dump();
        profile.language = ReadLanguage(result.languageText, result);

        const Json& students = Required(top, Profile::studentsKey);
        // This scope stays open to the end of the function, so the index warning below gives its
        // own location and does not use Where.
        Scope s(*this, Key(Profile::studentsKey));
        if (!students.is_array()) Fail("must be an array, not " + TypeName(students));
        profile.students.clear();
        for (size_t i = 0; i < students.size(); ++i) {
            Scope item(*this, "[" + std::to_string(i) + "]");
            profile.students.push_back(ReadStudent(students[i], result));
        }
        // An index past the list would leave no current learner and no round recorded.
        if (!profile.students.empty() && profile.currentStudentIndex >= 0 &&
            size_t(profile.currentStudentIndex) >= profile.students.size()) {
            result.warnings.push_back(std::string(Profile::studentIndexKey) + ": " +
                                      std::to_string(profile.currentStudentIndex) + " is past the " +
                                      std::to_string(profile.students.size()) +
                                      " learners; the first learner is the current one");
            profile.currentStudentIndex = 0;
        }
        // A negative index, or an index that goes with an empty list, is returned as stored;
        // HasCurrentStudent is then false.
        return profile;
    }

    engine::SystemLanguage ReadLanguage(const std::string& text, ProfileReadResult& result) {
        if (auto byName = engine::SystemLanguageFromName(text)) return *byName;
        // A number counts only when the enumeration has a name for it. Anything else costs the
        // language setting but not the profile.
        if (auto number = ParseDecimal(text))
            if (!engine::SystemLanguageName(engine::SystemLanguage(*number)).empty())
                return engine::SystemLanguage(*number);
        result.warnings.push_back("language: \"" + text + "\" names no language; English is used");
        return engine::SystemLanguage::English;
    }

    Student ReadStudent(const Json& o, ProfileReadResult& result) {
        if (!o.is_object()) Fail("a learner must be an object, not " + TypeName(o));
        Student st;
        st.costumeIndex = IntegerMember(o, Profile::costumeIndexKey);
        st.name = TextOrNone(Required(o, Profile::nameKey));
        {
            // The enclosing block closes this scope before the next member is read; otherwise
            // later messages would carry "grade" in their path.
            const Json& g = Required(o, Profile::gradeKey);
            Scope s(*this, Key(Profile::gradeKey));
            if (!g.is_string()) Fail("must be a grade name, not " + TypeName(g));
            st.grade = EnumKey<Grade>(g.get<std::string>(), &GradeFromName, &GradeFromNumber, "grade");
        }
        {
            const Json& missions = RequiredObject(o, Profile::completedMissionsKey);
            Scope s(*this, Key(Profile::completedMissionsKey));
            for (auto& [day, count] : missions.items()) {
                Scope d(*this, "\"" + day + "\"");
                int n = Integer(count);
                std::string key = DayKeyOf(day, result);
                // When the day is already there, insert leaves its count alone and returns its
                // slot, and the counts are added: 2 and 3 missions become 5.
                auto [slot, added] = st.completedMissions.insert(key, n);
                if (!added) *slot = SaturatingAdd(*slot, n);
            }
        }
        // This member may be absent, which leaves the list empty. When present it must be an
        // array, so null is an error.
        if (auto it = o.find(Profile::unlockedCostumesKey); it != o.end()) {
            Scope s(*this, Key(Profile::unlockedCostumesKey));
            if (!it->is_array()) Fail("must be an array, not " + TypeName(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                Scope item(*this, "[" + std::to_string(i) + "]");
                st.unlockedCostumes.push_back(Integer((*it)[i]));
            }
        }
        const Json& grades = RequiredObject(o, Profile::exerciseResultsKey);
        Scope s(*this, Key(Profile::exerciseResultsKey));
        for (auto& [gradeName, exercises] : grades.items()) {
            Scope g(*this, gradeName);
            Grade grade = EnumKey<Grade>(gradeName, &GradeFromName, &GradeFromNumber, "grade");
            // A name and a number can mean the same grade, so two different member names may
            // collide here. Grades are refused in that case, whereas repeated days are merged.
            if (st.exerciseResults.contains(grade)) Fail("names a grade that an earlier member names too");
            if (!exercises.is_object()) Fail("must be an object, not " + TypeName(exercises));
            // Making the entry before the loop keeps a grade without exercises in the profile. The
            // reference stays usable because no other grade is added while it is in use.
            ExerciseResults& map = st.exerciseResults[grade];
            for (auto& [keyName, exercise] : exercises.items()) {
                Scope e(*this, keyName);
                GameKey key = EnumKey<GameKey>(keyName, &GameKeyFromName, &GameKeyFromNumber, "exercise");
                // As with grades, one exercise may be named once by name and once by number.
                if (map.contains(key)) Fail("names an exercise that an earlier member names too");
                map.insert(key, ReadExercise(exercise, result));
            }
        }
        return st;
    }

    ExerciseResult ReadExercise(const Json& o, ProfileReadResult& result) {
        if (!o.is_object()) Fail("must be an object, not " + TypeName(o));
        ExerciseResult ex;
        ex.starLevel = IntegerMember(o, Profile::starLevelKey);
        const Json& history = RequiredObject(o, Profile::historyKey);
        Scope h(*this, Key(Profile::historyKey));
        for (auto& [day, entry] : history.items()) {
            Scope d(*this, "\"" + day + "\"");
            if (!entry.is_object()) Fail("a day must be an object, not " + TypeName(entry));
            DailyResult r;
            r.attempts = IntegerMember(entry, Profile::attemptsKey);
            r.successes = IntegerMember(entry, Profile::successesKey);
            r.starLevel = IntegerMember(entry, Profile::starLevelKey);
            std::string key = DayKeyOf(day, result);
            auto [slot, added] = ex.history.insert(key, r);
            if (!added) {
                // The same day under two shapes (a change of regional settings): one day's rounds.
                slot->attempts = SaturatingAdd(slot->attempts, r.attempts);
                slot->successes = SaturatingAdd(slot->successes, r.successes);
                // A best level is not a sum, so the higher one is kept: days with 3 and 2 attempts
                // at levels 4 and 6 merge into 5 attempts at level 6.
                slot->starLevel = std::max(slot->starLevel, r.starLevel);
            }
        }
        return ex;
    }
};

}  // namespace

// ---- Writer ----

ProfileJson GetProfileDictionary(const Profile& profile) {
    Json o = Json::object();
    o[Key(Profile::idKey)] = profile.id ? Json(*profile.id) : Json(nullptr);
    // A missing stamp is written as an empty text, unlike a missing id or name, which is written
    // as null.
    o[Key(Profile::lastModifiedKey)] = profile.lastModified ? FormatStamp(*profile.lastModified) : std::string();
    o[Key(Profile::studentIndexKey)] = std::to_string(profile.currentStudentIndex);
    o[Key(Profile::languageKey)] = LanguageText(profile.language);
    o[Key(Profile::studentsKey)] = GetStudentList(profile.students);
    return o;
}

// A learner's position in the array is what studentIndex refers to, so the order of the list must
// be kept.
ProfileJson GetStudentList(const std::deque<Student>& students) {
    Json list = Json::array();
    for (const Student& st : students) {
        Json o = Json::object();
        o[Key(Profile::nameKey)] = st.name ? Json(*st.name) : Json(nullptr);
        o[Key(Profile::costumeIndexKey)] = st.costumeIndex;
        o[Key(Profile::unlockedCostumesKey)] = GetUnlockedCostumes(st.unlockedCostumes);
        o[Key(Profile::gradeKey)] = std::string(GradeName(st.grade));
        o[Key(Profile::exerciseResultsKey)] = GetGradeResults(st.exerciseResults);
        o[Key(Profile::completedMissionsKey)] = GetMissionsCompleted(st.completedMissions);
        list.push_back(std::move(o));
    }
    return list;
}

ProfileJson GetUnlockedCostumes(const std::vector<int>& unlockedCostumes) {
    Json list = Json::array();
    for (int c : unlockedCostumes) list.push_back(c);
    return list;
}

ProfileJson GetGradeResults(const GradeResults& gradeResults) {
    Json o = Json::object();
    // AppendMember does not look for duplicates, so this relies on GradeName giving a different
    // text for each grade in the map.
    for (const auto& [grade, exercises] : gradeResults)
        AppendMember(o, std::string(GradeName(grade)), GetExerciseResults(exercises));
    return o;
}

ProfileJson GetExerciseResults(const ExerciseResults& exerciseResults) {
    Json o = Json::object();
    for (const auto& [key, result] : exerciseResults) {
        Json ex = Json::object();
        ex[Key(Profile::starLevelKey)] = result.starLevel;
        ex[Key(Profile::historyKey)] = GetHistory(result.history);
        AppendMember(o, std::string(GameKeyName(key)), std::move(ex));
    }
    return o;
}

ProfileJson GetHistory(const DailyHistory& history) {
    Json o = Json::object();
    for (const auto& [day, result] : history) AppendMember(o, day, DayObject(result));
    return o;
}

ProfileJson GetMissionsCompleted(const MissionCounts& completedMissions) {
    Json o = Json::object();
    for (const auto& [day, count] : completedMissions) AppendMember(o, day, count);
    return o;
}

namespace {

// Writes the document straight into its text, member by member, in the order and with the
// escaping that GetProfileDictionary(...).dump() gives, without building the tree (which costs
// more than the text itself for a profile with years of history).
class TextWriter {
public:
    // Keeps a reference only, so the string must outlive the writer.
    explicit TextWriter(std::string& out) : out_(out) {}

    // Appends without escaping; meant for punctuation and literals, while data goes through
    // String, Key or Int.
    void Raw(std::string_view s) { out_.append(s); }
    // Adds the colon but no comma; separating members is left to the caller.
    void Key(std::string_view k) {
        String(k);
        out_ += ':';
    }
    void Int(int v) {
        // The longest int, "-2147483648", has 11 characters, so the conversion cannot run out of
        // room and ec needs no check.
        char buf[16];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, end);
    }
    // Plain printable ASCII (day keys, enumeration names, digits) is copied as it is; anything
    // else goes through the JSON library's own escaping, so the bytes stay those of its writer
    // (U+FFFD in place of bytes that are not UTF-8).
    void String(std::string_view s) {
        // Bytes of multi-byte UTF-8 characters fail one of the two bounds whether char is signed
        // (they are negative) or unsigned (they exceed 0x7F), so they go to the library on every
        // platform.
        bool plain = std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
        if (plain) {
            out_ += '"';
            out_.append(s);
            out_ += '"';
        } else {
            // The arguments ask for compact output, leave non-ASCII characters unescaped, and
            // replace invalid bytes where the default handler would throw. A quote inside a name
            // comes out as a backslash and a quote.
            out_ += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    void TextOrNull(const std::optional<std::string>& s) {
        if (s)
            String(*s);
        else
            Raw("null");
    }

private:
    std::string& out_;
};

// Rough size of a learner's text, so the buffer grows once instead of doubling its way up.
size_t EstimatedSize(const Profile& profile) {
    // A wrong guess costs only a reallocation or some spare memory. One learner with 10 mission
    // days and one exercise of 30 days gives 256 + 256 + 200 + 80 + 1680 = 2472.
    size_t n = 256;
    for (const Student& st : profile.students) {
        n += 256 + st.completedMissions.size() * 20;
        for (const auto& [grade, exercises] : st.exerciseResults)
            for (const auto& [key, result] : exercises) n += 80 + result.history.size() * 56;
    }
    return n;
}

}  // namespace

// Mirrors GetProfileDictionary and its helpers by hand: member order, the index as text, and null
// against empty text must stay the same in both.
std::string WriteProfileText(const Profile& profile) {
    std::string text;
    text.reserve(EstimatedSize(profile));
    TextWriter w(text);
    w.Raw("{");
    w.Key(Profile::idKey);
    w.TextOrNull(profile.id);
    w.Raw(",");
    w.Key(Profile::lastModifiedKey);
    w.String(profile.lastModified ? FormatStamp(*profile.lastModified) : std::string());
    w.Raw(",");
    w.Key(Profile::studentIndexKey);
    w.String(std::to_string(profile.currentStudentIndex));
    w.Raw(",");
    w.Key(Profile::languageKey);
    // The reference points into a temporary that lives until the end of this statement, long
    // enough for String to copy the text.
    w.String(LanguageText(profile.language).get_ref<const std::string&>());
    w.Raw(",");
    w.Key(Profile::studentsKey);
    w.Raw("[");
    // JSON allows no trailing comma, so each element but the first writes one in front of itself.
    // The nested maps below use flags of their own, each reset when its map begins.
    bool firstStudent = true;
    for (const Student& st : profile.students) {
        if (!firstStudent) w.Raw(",");
        firstStudent = false;
        w.Raw("{");
        w.Key(Profile::nameKey);
        w.TextOrNull(st.name);
        w.Raw(",");
        w.Key(Profile::costumeIndexKey);
        w.Int(st.costumeIndex);
        w.Raw(",");
        w.Key(Profile::unlockedCostumesKey);
        w.Raw("[");
        for (size_t i = 0; i < st.unlockedCostumes.size(); ++i) {
            if (i) w.Raw(",");
            w.Int(st.unlockedCostumes[i]);
        }
        w.Raw("],");
        w.Key(Profile::gradeKey);
        w.String(GradeName(st.grade));
        w.Raw(",");
        w.Key(Profile::exerciseResultsKey);
        w.Raw("{");
        bool firstGrade = true;
        for (const auto& [grade, exercises] : st.exerciseResults) {
            if (!firstGrade) w.Raw(",");
            firstGrade = false;
            w.Key(GradeName(grade));
            w.Raw("{");
            bool firstExercise = true;
            for (const auto& [key, result] : exercises) {
                if (!firstExercise) w.Raw(",");
                firstExercise = false;
                w.Key(GameKeyName(key));
                w.Raw("{");
                w.Key(Profile::starLevelKey);
                w.Int(result.starLevel);
                w.Raw(",");
                w.Key(Profile::historyKey);
                w.Raw("{");
                bool firstDay = true;
                for (const auto& [day, r] : result.history) {
                    if (!firstDay) w.Raw(",");
                    firstDay = false;
                    // The reader keeps day keys it does not recognise, so a key may hold any
                    // characters and needs the escaping that Key applies.
                    w.Key(day);
                    w.Raw("{");
                    w.Key(Profile::attemptsKey);
                    w.Int(r.attempts);
                    w.Raw(",");
                    w.Key(Profile::successesKey);
                    w.Int(r.successes);
                    w.Raw(",");
                    w.Key(Profile::starLevelKey);
                    w.Int(r.starLevel);
                    w.Raw("}");
                }
                // Closes the history and then the exercise; an exercise never played still gets
                // its empty history object, which the reader requires.
                w.Raw("}}");
            }
            w.Raw("}");
        }
        w.Raw("},");
        w.Key(Profile::completedMissionsKey);
        w.Raw("{");
        bool firstMission = true;
        for (const auto& [day, count] : st.completedMissions) {
            if (!firstMission) w.Raw(",");
            firstMission = false;
            w.Key(day);
            w.Int(count);
        }
        // Closes the missions and then the learner.
        w.Raw("}}");
    }
    w.Raw("]}");
    return text;
}

// ---- Reader ----

std::optional<int> ReadProfileInteger(const ProfileJson& v) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, while a
    // tree built from int values holds signed ones, so both cases are needed. Integers too large
    // for 64 bits arrive as floats and fail the range test in FromDouble.
    switch (v.type()) {
        case Json::value_t::number_integer: {
            long long i = v.get<long long>();
            if (i < INT_MIN || i > INT_MAX) return std::nullopt;
            return int(i);
        }
        case Json::value_t::number_unsigned: {
            unsigned long long u = v.get<unsigned long long>();
            // The comparison comes before the cast: 18446744073709551615 cast to int first would
            // turn into -1 and look valid.
            if (u > (unsigned long long)INT_MAX) return std::nullopt;
            return int(u);
        }
        case Json::value_t::number_float: return FromDouble(v.get<double>());
        case Json::value_t::string: return ParseDecimal(v.get_ref<const std::string&>());
        case Json::value_t::boolean: return v.get<bool>() ? 1 : 0;
        // Null counts as 0, so a null member is read while an absent one is an error in Required.
        case Json::value_t::null: return 0;
        default: return std::nullopt;
    }
}

// A null pointer gives an error result and no exception. Each call uses a new Reader, so no path
// is carried over.
ProfileReadResult GetProfileFromDictionary(const ProfileJson* dictionaryProfile) {
    return Reader().Read(dictionaryProfile);
}

ProfileReadResult ReadProfileText(std::string_view text) {
    engine::JsonParseFailure failure;
    std::optional<Json> doc = engine::ParseOrderedJson(text, &failure);
    if (!doc) {
        // Described without the library's message: that quotes the text around the fault, which
        // may be a child's name.
        ProfileReadResult r;
        r.error = failure.Describe(text.size());
        return r;
    }
    try {
        // The result holds its own copies of all texts, so it stays valid after doc is destroyed
        // on return.
        return GetProfileFromDictionary(&*doc);
    } catch (const std::exception& e) {
        // The reader checks every type it takes; this is a guard, so that no document can ever
        // leave the reader with an exception.
        ProfileReadResult r;
        r.error = std::string("the document could not be read (") + e.what() + ")";
        return r;
    }
}

}  // namespace learners
