#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/named_enum.h"

namespace Ostrik {

class ValueRegistry;

ENGINE_ENUM(TokenType, kUnknown, kFloat, kInt, kString, kIdentifier, kFunction, kVariable, kExpressionEnd, kParenL,
            kParenR, kOpList, kOpInc, kOpDec, kOpPlus, kOpMinus, kOpMultiply, kOpDivide, kOpCmpEQ, kOpCmpNE, kOpCmpLE,
            kOpCmpGE, kOpCmpLT, kOpCmpGT, kOpAssign, kOpPlusAssign, kOpMinusAssign, kOpMultiplyAssign, kOpDivideAssign,
            kOpLogicalAnd, kOpLogicalOr, kOpMod, kOpModAssign, kEmptyList, kReturn);

ENGINE_ENUM(AssociativityType, kNone, kRight, kLeft);

/// What "$name" in the name of a variable stands for.
using EnvVars = std::map<std::string, std::string, std::less<>>;

/// Where the variables of an expression live. Either may be null.
struct VariableScope {
    VariableScope(ValueRegistry* values = nullptr, const EnvVars* names = nullptr)
        : registry(values), env_vars(names) {}
    VariableScope(ValueRegistry& values) : registry(&values) {}

    ValueRegistry* registry;
    const EnvVars* env_vars = nullptr;
};

/// A piece of an expression's text, and also a value while the expression runs.
class Token {
public:
    using Text = std::optional<std::string>;

    /// A few doublings would otherwise fill the memory.
    static constexpr std::size_t MAX_TEXT_BYTES = 1 << 16;

    explicit Token(TokenType type = TokenType::kUnknown) : m_state{.type = type} {}
    /// Classifies a piece of source text. A literal that cannot be read stays `kUnknown`.
    explicit Token(std::string_view piece);
    /// A copy has no `Next`; a move takes it along.
    Token(const Token& token_in, TokenType new_type = TokenType::kUnknown);
    Token(Token&&) noexcept = default;
    Token& operator=(Token&&) noexcept = default;
    ~Token() { free_siblings(); }

    static Token of(int value);
    static Token of(float value);
    static Token of_string(std::string text);
    /// The minus that has no left operand.
    static Token negation();

    /// The length of the operator or punctuation mark that the text starts with, or 0.
    static std::size_t symbol_length(std::string_view text);

    const std::string& RawString() const { return m_state.raw_string; }
    TokenType Type() const { return m_state.type; }
    bool IsOperator() const { return m_state.precedence > 0; }
    bool IsUnary() const { return Associativity() == AssociativityType::kRight; }
    AssociativityType Associativity() const;
    int compare_precedence(const Token& operand) const;
    std::string get_type_string() const;

    void reset(TokenType type_in) { *this = Token(type_in); }
    void set_token(const Token& token_in) { m_state = token_in.m_state; }

    bool is_int(VariableScope scope = {}) const;
    bool is_float(VariableScope scope = {}) const;
    bool is_string(VariableScope scope = {}) const;
    /// Rounds half up.
    int as_int(VariableScope scope = {}) const;
    float as_float(VariableScope scope = {}) const;
    /// Nothing for a number.
    Text as_string(VariableScope scope = {}) const;
    void set_int(int value, VariableScope scope = {});
    void set_float(float value, VariableScope scope = {});
    void set_string(const Text& text, VariableScope scope = {});

    std::string resolve_var_name(const EnvVars* env_vars) const;
    /// Replaces "${name}", "$(name)" and "$name".
    static std::string expand_vars(std::string string_in, const EnvVars& env_vars);

    /// The next argument of a list.
    const Token* Next() const { return m_next.get(); }
    void list_append(Token to_append);
    int list_count() const;
    void free_siblings();
    static int get_param_count(const Token* list_in);

    /// Applies this operator and leaves the result in `operand_L`. Throws `RangeError` for a text that grows too long.
    void evaluate(Token& operand_L, std::optional<Token> operand_R, VariableScope scope) const;

private:
    struct State {
        TokenType type;
        std::string raw_string;
        float value_float = 0;
        int value_int = 0;
        int precedence = 0;
    };

    bool IsVariableIn(VariableScope scope) const { return Type() == TokenType::kVariable && scope.registry; }
    std::uint32_t variable_hash(VariableScope scope) const;

    template <class Number>
    void evaluate_numbers(Token& left, Number a, Number b, VariableScope scope) const;
    void evaluate_texts(Token& left, const Text& a, const Text& b, VariableScope scope) const;

    State m_state;
    std::unique_ptr<Token> m_next;
};

}  // namespace Ostrik
