/*
 * Turns pieces of an expression's text into tokens and gives the tokens their value access. The
 * constructor classifies a piece through the symbol table, then as a quoted text, a name or a
 * number. Reads and writes first ask whether the token is a variable with a registry in scope: if
 * so, they go to the registry under the hash or name that `resolve_var_name` yields, otherwise to
 * the token's own state. Arguments of a list hang off the first one through `m_next`, which the
 * token owns.
 */
#include "framework/config/expressions/token.h"

#include <charconv>

#include "engine/core/numbers.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "framework/config/values/value_registry.h"

namespace Ostrik {

using enum TokenType;

namespace {

// Doubles as the mark of a unary operator: `Associativity` returns `kRight` for this precedence
// alone, and `IsUnary` relies on that. A binary operator must not be given it.
constexpr int UNARY_PRECEDENCE = 7;

struct Symbol {
    // A higher precedence binds tighter. Parentheses and ";" have 0, which makes `IsOperator`
    // false for them, while the comma has 1 and does count as an operator.
    std::string_view text;
    TokenType type;
    int precedence;
};

// The longer ones first, so that "<=" is never read as "<".
constexpr Symbol SYMBOLS[] = {{"++", kOpInc, UNARY_PRECEDENCE},
                              {"--", kOpDec, UNARY_PRECEDENCE},
                              {"<=", kOpCmpLE, 4},
                              {">=", kOpCmpGE, 4},
                              {"==", kOpCmpEQ, 3},
                              {"!=", kOpCmpNE, 3},
                              {"&&", kOpLogicalAnd, 2},
                              {"||", kOpLogicalOr, 2},
                              {"+=", kOpPlusAssign, 1},
                              {"-=", kOpMinusAssign, 1},
                              {"*=", kOpMultiplyAssign, 1},
                              {"/=", kOpDivideAssign, 1},
                              {"%=", kOpModAssign, 1},
                              {"*", kOpMultiply, 6},
                              {"/", kOpDivide, 6},
                              {"%", kOpMod, 6},
                              {"+", kOpPlus, 5},
                              {"-", kOpMinus, 5},
                              {"<", kOpCmpLT, 4},
                              {">", kOpCmpGT, 4},
                              {"=", kOpAssign, 1},
                              {",", kOpList, 1},
                              {"(", kParenL, 0},
                              {")", kParenR, 0},
                              {";", kExpressionEnd, 0}};

// The result points into the static table, so it stays valid; null means that no symbol matches.
const Symbol* symbol_at_start(std::string_view text) {
    const auto found = std::ranges::find_if(SYMBOLS, [&](const Symbol& each) { return text.starts_with(each.text); });
    return found == std::end(SYMBOLS) ? nullptr : found;
}

// Asks for a second quote of the same kind somewhere after the first. A lone or unclosed quote
// fails here and ends up as `kIdentifier` in the constructor.
bool is_quoted(std::string_view piece) {
    return (piece.starts_with('"') || piece.starts_with('\'')) && Engine::contains(piece.substr(1), piece.substr(0, 1));
}

// Takes exactly `digits` hex digits off the text: "41" with 2 gives 0x41, the letter A. Too few
// characters or a foreign one yields nothing and leaves the text untouched.
std::optional<char32_t> take_hex(std::string_view& text, std::size_t digits) {
    if (text.size() < digits) return std::nullopt;
    unsigned code = 0;
    if (std::from_chars(text.data(), text.data() + digits, code, 16).ptr != text.data() + digits) return std::nullopt;
    text.remove_prefix(digits);
    return code;
}

/// Reads what follows a backslash.
std::optional<char32_t> take_escape(std::string_view& text) {
    // The two tables run in parallel: the letter at an index has its meaning at the same index, so
    // a new escape needs an entry at the same place in both.
    constexpr std::string_view LETTERS = "0abefnrtv";
    constexpr char32_t MEANINGS[] = U"\0\a\b\x1b\f\n\r\t\v";

    if (text.empty()) return std::nullopt;
    std::size_t length = 0;
    const char first = text.front();
    // Decoded as a whole character, not a byte, so that a character of several bytes after a
    // backslash is not torn apart.
    const char32_t character = Engine::next_character(text, length);
    text.remove_prefix(length);

    if (first == 'x' || first == 'u') return take_hex(text, first == 'x' ? 2 : 4);
    if (const auto index = LETTERS.find(first); index != std::string_view::npos) return MEANINGS[index];
    // An unknown letter or digit is an error, so "\q" makes the whole text unreadable. Other
    // characters stand for themselves, which is how an escaped quote or backslash works.
    if (Engine::is_ascii_letter(first) || Engine::is_ascii_digit(first)) return std::nullopt;
    return character;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string plain;
    // Each search starts behind the escape just consumed. In `\\n` the second backslash is
    // therefore used up by the first, and the result is a backslash followed by n, not a line
    // break.
    for (auto slash = text.find('\\'); slash != std::string_view::npos; slash = text.find('\\')) {
        plain += text.substr(0, slash);
        text.remove_prefix(slash + 1);
        const auto character = take_escape(text);
        if (!character) return std::nullopt;
        Engine::append_character(plain, *character);
    }
    return plain += text;
}

// 2.5 becomes 3 and -2.5 becomes -2, because the half is added before rounding down.
int round_half_up(float value) {
    return Engine::floor_to_int(value + 0.5);
}

}  // namespace

Token::Token(std::string_view piece) : m_state{.type = kUnknown, .raw_string = std::string(piece)} {
    // The symbol has to be the whole piece. "-5" only begins with one, goes on through the
    // branches and ends as `kIdentifier`; a minus sign is never part of a number literal here.
    if (const auto* symbol = symbol_at_start(piece); symbol && symbol->text == piece) {
        m_state.type = symbol->type;
        m_state.precedence = symbol->precedence;
    } else if (is_quoted(piece)) {
        // When an escape cannot be read, the token keeps `kUnknown` and the raw piece.
        if (const auto text = unescape(piece)) *this = of_string(std::string(Engine::trim(*text, piece.substr(0, 1))));
    } else if (piece.empty() || !Engine::is_ascii_digit(piece.front())) {
        m_state.type = piece == "return" ? kReturn : kIdentifier;
    } else if (const auto whole = Engine::parse_int(piece)) {
        m_state.type = kInt;
        m_state.value_int = *whole;
    } else if (const auto real = Engine::parse_float(piece); real && Engine::contains(piece, ".")) {
        m_state.type = kFloat;
        m_state.value_float = *real;
    }
}

// `kUnknown` as the new type means "keep the old one". Only the state is copied; the siblings
// belong to the original.
Token::Token(const Token& token_in, TokenType new_type) : m_state(token_in.m_state) {
    if (new_type != kUnknown) m_state.type = new_type;
}

Token Token::of(int value) {
    Token token(kInt);
    token.m_state.value_int = value;
    return token;
}

Token Token::of(float value) {
    Token token(kFloat);
    token.m_state.value_float = value;
    return token;
}

Token Token::of_string(std::string text) {
    Token token(kString);
    token.m_state.raw_string = std::move(text);
    return token;
}

// Has the type `kOpMinus` like the binary minus. Only the raised precedence tells the two apart,
// both here and in `evaluate_numbers`.
Token Token::negation() {
    Token token("-");
    token.m_state.precedence = UNARY_PRECEDENCE;
    return token;
}

std::size_t Token::symbol_length(std::string_view text) {
    const auto* symbol = symbol_at_start(text);
    return symbol ? symbol->text.size() : 0;
}

// Decided by precedence, not by type, so that "++", "--" and the negation are right-associative
// and the rest of the operators are left-associative.
AssociativityType Token::Associativity() const {
    if (!IsOperator()) return AssociativityType::kNone;
    return m_state.precedence == UNARY_PRECEDENCE ? AssociativityType::kRight : AssociativityType::kLeft;
}

// 1 when this operator binds tighter, -1 when looser: "*" against "+" is 6 - 5, so 1. The 0 means
// equal precedence, or that one of the two is no operator.
int Token::compare_precedence(const Token& operand) const {
    if (!IsOperator() || !operand.IsOperator()) return 0;
    return std::clamp(m_state.precedence - operand.m_state.precedence, -1, 1);
}

std::string Token::get_type_string() const {
    return Engine::is_enum_member(Type()) ? Engine::enum_name(Type()).substr(1) : "Unknown token type";
}

std::uint32_t Token::variable_hash(VariableScope scope) const {
    return Hash::H(resolve_var_name(scope.env_vars));
}

bool Token::is_int(VariableScope scope) const {
    return IsVariableIn(scope) ? scope.registry->is_int(variable_hash(scope)) : Type() == kInt;
}

bool Token::is_float(VariableScope scope) const {
    return IsVariableIn(scope) ? scope.registry->is_float(variable_hash(scope)) : Type() == kFloat;
}

bool Token::is_string(VariableScope scope) const {
    return IsVariableIn(scope) ? scope.registry->is_string(variable_hash(scope)) : Type() == kString;
}

int Token::as_int(VariableScope scope) const {
    // The float case comes first because a float token holds its number in `value_float`, and its
    // `value_int` is still 0.
    if (is_float(scope)) return round_half_up(as_float(scope));
    return IsVariableIn(scope) ? scope.registry->get_int(variable_hash(scope)) : m_state.value_int;
}

float Token::as_float(VariableScope scope) const {
    if (IsVariableIn(scope)) return scope.registry->get_float(variable_hash(scope));
    return Type() == kInt ? static_cast<float>(m_state.value_int) : m_state.value_float;
}

Token::Text Token::as_string(VariableScope scope) const {
    if (IsVariableIn(scope)) return scope.registry->get_string(variable_hash(scope));
    return Type() == kString ? Text(RawString()) : std::nullopt;
}

// A number token takes the new type along with the value. A variable instead keeps the type it has
// in the registry: a float stays a float, an int or bool is set as an int, an unknown name is
// created as an int, and other types are left alone.
void Token::set_int(int value, VariableScope scope) {
    if (Type() == kInt || Type() == kFloat) set_token(of(value));
    if (!IsVariableIn(scope)) return;

    auto& registry = *scope.registry;
    const auto name = resolve_var_name(scope.env_vars);
    const auto hash = Hash::H(name);
    if (registry.is_float(hash)) {
        registry.set_float(name, static_cast<float>(value));
    } else if (registry.is_int(hash) || registry.is_bool(hash) || !registry.has_key(hash)) {
        registry.set_int(name, value);
    }
}

// An int variable stays an int, so storing 2.5 in it leaves 3. Unlike in `set_int`, a bool
// variable is not changed.
void Token::set_float(float value, VariableScope scope) {
    if (Type() == kInt || Type() == kFloat) set_token(of(value));
    if (!IsVariableIn(scope)) return;

    auto& registry = *scope.registry;
    const auto name = resolve_var_name(scope.env_vars);
    const auto hash = Hash::H(name);
    if (registry.is_int(hash)) {
        registry.set_int(name, round_half_up(value));
    } else if (registry.is_float(hash) || !registry.has_key(hash)) {
        registry.set_float(name, value);
    }
}

void Token::set_string(const Text& text, VariableScope scope) {
    // Checked before either write, so a text that is too long changes neither the registry nor the
    // token. Exactly 65536 bytes still pass.
    if (text && text->size() > MAX_TEXT_BYTES) throw Engine::RangeError("A text has grown too long");
    if (IsVariableIn(scope)) scope.registry->set_string(resolve_var_name(scope.env_vars), text);
    if (Type() == kString) m_state.raw_string = text.value_or("");
}

std::string Token::resolve_var_name(const EnvVars* env_vars) const {
    return env_vars ? expand_vars(RawString(), *env_vars) : RawString();
}

std::string Token::expand_vars(std::string string_in, const EnvVars& env_vars) {
    for (auto start = string_in.find('$'); start < string_in.size() - 1; start = string_in.find('$', start)) {
        const char opener = string_in[start + 1];
        const bool is_bracketed = opener == '{' || opener == '(';
        // The first character after a bare "$" belongs to the name whatever it is; from then on
        // only ASCII letters and underscores do.
        auto end = start + 2;
        if (is_bracketed) {
            end = string_in.find(opener == '{' ? '}' : ')', end);
            // Without a closing bracket the rest of the string stays as it is. The increment makes
            // `end` point behind the bracket.
            if (end++ == std::string::npos) break;
        } else {
            while (end < string_in.size() && (Engine::is_ascii_letter(string_in[end]) || string_in[end] == '_')) ++end;
        }

        const std::string reference = string_in.substr(start, end - start);
        const auto found =
            env_vars.find(is_bracketed ? reference.substr(2, reference.size() - 3) : reference.substr(1));
        // An unknown name is replaced by nothing: "a_${x}" without an x becomes "a_".
        const std::string value = found == env_vars.end() ? "" : found->second;
        string_in = Engine::replace_all(string_in, reference, value);
        // Continues behind the value just put in, so a "$" inside it is not expanded at this
        // place.
        start += value.size();
        if (start >= string_in.size()) break;
    }
    return string_in;
}

// Walks to the last sibling first, so appending takes longer as the list grows. The new token is
// moved and brings its own siblings with it.
void Token::list_append(Token to_append) {
    Token* last = this;
    while (last->m_next) last = last->m_next.get();
    last->m_next = std::make_unique<Token>(std::move(to_append));
}

int Token::list_count() const {
    int count = 0;
    for (const Token* token = this; token; token = token->Next()) ++count;
    return count;
}

// One at a time: a long list must not be freed by recursion.
void Token::free_siblings() {
    while (m_next) m_next = std::move(m_next->m_next);
}

// Accepts null and gives 0. A `kEmptyList` token is a placeholder that `list_count` would count as
// 1 but that is no argument.
int Token::get_param_count(const Token* list_in) {
    int count = 0;
    for (; list_in; list_in = list_in->Next()) count += list_in->Type() != kEmptyList;
    return count;
}

}  // namespace Ostrik
