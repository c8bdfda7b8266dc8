/*
 * Searches, cleans and converts text, above all names in PascalCase and snake_case. The name
 * functions rest on split_pascal(), which cuts out known acronyms and festival codes whole and
 * leaves the rest to split_at_capitals(). Results are new strings or lists, except that to_lower()
 * changes its list in place. Apart from the constants there is no shared state, so the calls need
 * no order.
 */
#include "game/spine/text/string_helper.h"

#include <algorithm>
#include <array>

#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/spine/helpers/math_helper_trel.h"

namespace Trel {
namespace {

using Text = StringHelper::Text;
using Texts = StringHelper::Texts;

// Matched with exact case. A new entry changes how every name containing it is split, and so the
// snake_case made from it.
constexpr std::array<Text, 6> ACRONYMS = {"2D", "3D", "DLC", "IAP", "UI", "USD"};
constexpr int FESTIVAL_CODE_LENGTH = 3;

Texts characters_of(Text text) {
    Texts characters;
    // The loop has no step of its own: next_character() moves the position on. Each entry holds
    // one whole character, which may take several bytes.
    for (std::size_t position = 0; position < text.size();) {
        Engine::append_character(characters.emplace_back(), Engine::next_character(text, position));
    }
    return characters;
}

// Reward strings are stored and sent, so their numbers never follow the device's culture.
template <class Number, class Parse>
Number extract(Text value, Text separator, Number default_value, Parse parse) {
    if (value.empty()) return default_value;
    // With no separator the whole text is tried first, then the text without its first character,
    // so "x25" gives 25. The substr(1) is evaluated every time, which the empty test above makes
    // valid.
    if (separator.empty()) return parse(value).value_or(parse(value.substr(1)).value_or(default_value));
    const auto at = value.find(separator);
    // Cuts after the first separator: "gold|25" with "|" gives 25. A missing separator or an
    // unreadable number gives the default.
    return at == value.npos ? default_value : parse(value.substr(at + separator.size())).value_or(default_value);
}

int index_of_festival_code(Text source) {
    // Finds F and two digits, so "EventF07" gives 5. Text shorter than three characters never
    // enters the loop, which keeps the look-ahead in range.
    for (int at = 0; at + FESTIVAL_CODE_LENGTH <= std::ssize(source); ++at) {
        if (source[at] == 'F' && Engine::is_ascii_digit(source[at + 1]) && Engine::is_ascii_digit(source[at + 2]))
            return at;
    }
    return -1;
}

Texts split_at_capitals(Text source, bool split_numbers) {
    std::string spaced;
    for (const char character : source) {
        // Looks at the last character written, so only the first digit of a run starts a word.
        // "Rank12Gold" becomes Rank, 12, Gold with split_numbers, and Rank12, Gold without.
        const bool follows_letter = !spaced.empty() && Engine::is_ascii_letter(spaced.back());
        const bool starts_number = split_numbers && follows_letter && Engine::is_ascii_digit(character);
        if (starts_number || Engine::is_ascii_upper(character)) spaced += ' ';
        spaced += character;
    }
    return Engine::split(Engine::trim(spaced), ' ', Engine::EmptyPieces::Drop);
}

bool has_word(const Texts& words, Text word) {
    return std::ranges::find(words, word) != words.end();
}

void drop_blacklisted(Texts& words, Texts blacklist) {
    StringHelper::to_lower(blacklist);
    std::erase_if(words, [&](const std::string& word) { return has_word(blacklist, word); });
}

}  // namespace

std::string StringHelper::append(Text source, Text value, bool ignore_invalid, bool add_pipe) {
    if (source.empty()) return std::string(value);
    // ends_with() compares the bare ending, not a whole piece: adding "Gold" to "BigGold" changes
    // nothing. An empty value changes nothing either. "Invalid" is refused only here, so it still
    // goes through when the source is empty.
    if ((ignore_invalid && value == "Invalid") || source.ends_with(value)) return std::string(source);
    return fmt::format("{}{}{}", source, add_pipe && !source.empty() ? "|" : "", value);
}

std::string StringHelper::append(Text source, int value, bool ignore_invalid, bool add_pipe) {
    return append(source, Engine::format_number(value, "000"), ignore_invalid, add_pipe);
}

std::string StringHelper::append(Text source, double value, bool ignore_invalid, bool add_pipe) {
    // Only a whole number is written; any fraction is lost in the conversion.
    return append(source, MathHelperTrel::to_int(value), ignore_invalid, add_pipe);
}

std::string StringHelper::build_manifest_version() {
    return AssetBundleManager::CatalogVersion();
}

std::string StringHelper::build_vertical(Text source) {
    // "ABC" becomes three lines with no break after the last. Working by character keeps
    // multi-byte letters whole.
    return Engine::join(characters_of(source), "\n");
}

bool StringHelper::contains_all(Text text, std::initializer_list<Text> values) {
    // An empty text contains nothing, but a non-empty text with no values to find gives true.
    return !text.empty() && std::ranges::all_of(values, [&](Text value) { return Engine::contains(text, value); });
}

bool StringHelper::contains_any(Text text, std::initializer_list<Text> values) {
    // Empty values are passed over, as they would be found in any text.
    return std::ranges::any_of(values, [&](Text value) { return !value.empty() && Engine::contains(text, value); });
}

bool StringHelper::contains_lower(Text text, Text value) {
    return !value.empty() && Engine::contains_ignore_case(text, value);
}

bool StringHelper::contains_lower(const Texts& list, Text value) {
    return std::ranges::any_of(list, [&](Text text) { return contains_lower(text, value); });
}

double StringHelper::extract_double(Text value, Text separator, double default_value) {
    return extract(value, separator, default_value, [](Text text) { return Engine::parse_double(text); });
}

int StringHelper::extract_int(Text value, Text separator, int default_value) {
    return extract(value, separator, default_value, Engine::parse_int);
}

bool StringHelper::is_hex(Text value) {
    // Digits and letters only: a "0x" prefix makes it false.
    return !value.empty() && value.find_first_not_of("0123456789abcdefABCDEF") == value.npos;
}

std::string StringHelper::remove(Text source, std::initializer_list<Text> parts) {
    std::string text(source);
    // Each part is removed from what the last one left, so order matters. From "abcd", removing
    // "bc" then "ad" leaves nothing; "ad" then "bc" leaves "ad".
    for (const Text part : parts) {
        if (!part.empty()) text = Engine::replace_all(text, part, "");
    }
    return text;
}

std::string StringHelper::remove_whitespace(Text text) {
    auto characters = characters_of(text);
    std::erase_if(characters, Engine::is_blank);
    return Engine::join(characters, "");
}

Texts StringHelper::split_list(Text text, Text separator) {
    auto pieces = Engine::split(text, separator, Engine::EmptyPieces::Drop);
    for (auto& piece : pieces) piece = std::string(Engine::trim(piece));
    return pieces;
}

void StringHelper::to_lower(Texts& texts) {
    for (auto& text : texts) text = Engine::to_lower(text);
}

bool StringHelper::is_acronym(Text source) {
    return std::ranges::find(ACRONYMS, source) != ACRONYMS.end();
}

int StringHelper::index_of_acronym(Text source, int& length) {
    length = 0;
    auto best = source.size();
    for (const Text acronym : ACRONYMS) {
        const auto at = source.find(acronym);
        // Absent acronyms give npos, which is never below best, so this test skips them along with
        // later matches. The earliest acronym wins, whatever its place in the list.
        if (at == 0 || at >= best) continue;
        best = at;
        length = static_cast<int>(acronym.size());
    }
    if (length > 0) return static_cast<int>(best);

    // Festival codes are looked for only when no acronym was found. With neither, the result is -1
    // and the length 0.
    const int code_at = index_of_festival_code(source);
    if (code_at >= 0) length = FESTIVAL_CODE_LENGTH;
    return code_at;
}

Texts StringHelper::split_pascal(Text source, bool split_numbers) {
    int length = 0;
    const int at = index_of_acronym(source, length);
    // Covers both -1 and 0: without text in front there is nothing to cut off.
    if (at < 1) return split_at_capitals(source, split_numbers);

    // "OpenDLCShop" is cut at 4 into Open, DLC and Shop. Both remaining parts are shorter than the
    // source, so the recursion ends. A festival code stays whole even with split_numbers.
    auto words = split_pascal(source.substr(0, at), split_numbers);
    words.emplace_back(source.substr(at, length));
    std::ranges::move(split_pascal(source.substr(at + length), split_numbers), std::back_inserter(words));
    return words;
}

std::string StringHelper::pascal_to_snake(Text source, bool upper_case, bool split_numbers, Texts blacklist) {
    auto words = split_pascal(source, split_numbers);
    drop_blacklisted(words, std::move(blacklist));

    std::string snake;
    for (const auto& word : words) {
        // A word that brings its own underscore does not get a second one.
        if (!snake.empty() && !word.starts_with('_')) snake += '_';
        snake += upper_case ? Engine::to_upper(word) : Engine::to_lower(word);
    }
    return snake;
}

std::string StringHelper::snake_to_pascal(Text source, Texts blacklist) {
    auto words = Engine::split(source, '_', Engine::EmptyPieces::Drop);
    for (auto& word : words) {
        // Keeps a visible border before numbers and acronyms: "rank_12_up" becomes "Rank_12Up".
        // The -1 stands for text that is no number.
        if (is_acronym(word) || Engine::parse_int(word).value_or(-1) >= 0) word.insert(0, "_");
    }
    drop_blacklisted(words, std::move(blacklist));

    std::string pascal;
    for (const auto& word : words) {
        const auto initial = Engine::first_characters(word, 1);
        // Only the first character is raised and the rest is kept, so "SHOP" stays "SHOP". Dropped
        // empty pieces ensure each word has a first character.
        pascal += Engine::to_upper(initial) + word.substr(initial.size());
    }
    return pascal;
}

float StringHelper::percent_match_pascal(Text lhs, Text rhs) {
    const auto left = split_pascal(lhs, false);
    const auto right = split_pascal(rhs, false);
    if (left.empty() || right.empty()) return 0;

    // Counts matches from both sides, so swapping the names gives the same result. "GoldCrate"
    // against "GoldCrateLarge" gives (2 + 2) / (2 + 3) = 0.8. The result runs from 0 to 1, not to
    // 100.
    const auto matches = std::ranges::count_if(left, [&](Text word) { return has_word(right, word); }) +
                         std::ranges::count_if(right, [&](Text word) { return has_word(left, word); });
    return static_cast<float>(matches) / static_cast<float>(left.size() + right.size());
}

}  // namespace Trel
