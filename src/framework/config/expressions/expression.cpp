#include "framework/config/expressions/expression.h"

#include "engine/core/console.h"
#include "engine/core/text/strings.h"
#include "framework/config/values/value_registry.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

using enum TokenType;

namespace {

using Tokens = Expression::Tokens;

std::size_t run_length(std::string_view text, bool (*belongs)(char)) {
    return std::ranges::find_if_not(text, belongs) - text.begin();
}

bool is_white_space(char c) {
    return Engine::contains(Engine::ASCII_WHITE_SPACE, {&c, 1});
}

bool is_name_character(char c) {
    return Engine::is_ascii_letter(c) || Engine::is_ascii_digit(c) || Engine::contains("._${}", {&c, 1});
}

/// Of the symbol, quoted text, number or name that the text starts with; 0 when there is none.
std::size_t token_length(std::string_view text) {
    if (const auto length = Token::symbol_length(text)) return length;
    if (text.starts_with('"') || text.starts_with('\'')) {
        const auto closer = text.find(text.front(), 1);
        return closer == std::string_view::npos ? 0 : closer + 1;
    }
    const auto whole = run_length(text, Engine::is_ascii_digit);
    if (whole == 0) return run_length(text, is_name_character);
    if (!text.substr(whole).starts_with('.')) return whole;
    const auto fraction = run_length(text.substr(whole + 1), Engine::is_ascii_digit);
    return fraction == 0 ? whole : whole + 1 + fraction;
}

Token pop(Tokens& stack) {
    if (stack.empty()) throw Engine::FormatError("An operand is missing");
    Token top = std::move(stack.back());
    stack.pop_back();
    return top;
}

/// A closing parenthesis without its opener fails the compilation, and no message is logged for it.
struct UnmatchedParenthesis {};

/// Puts tokens into postfix order by the shunting-yard method. Throws `FormatError` and `UnmatchedParenthesis`.
class Compiler {
public:
    Tokens compile(const Tokens& tokens) {
        for (std::size_t index = 0; index < tokens.size(); ++index) {
            add(tokens[index], index + 1 < tokens.size() ? tokens[index + 1].Type() : kUnknown);
        }
        flush();
        return std::move(m_output);
    }

private:
    void add(const Token& token, TokenType next) {
        if (token.IsOperator()) return add_operator(token);

        switch (token.Type()) {
            case kIdentifier:
                (next == kParenL ? m_stack : m_output).emplace_back(token, next == kParenL ? kFunction : kVariable);
                break;
            case kFloat:
            case kInt:
            case kString: m_output.push_back(token); break;
            case kExpressionEnd:
                flush();
                m_output.push_back(token);
                break;
            case kParenL:
                m_stack.push_back(token);
                if (next == kParenR) m_output.emplace_back(kEmptyList);
                break;
            case kParenR: close_parenthesis(); break;
            case kReturn: m_stack.push_back(token); break;
            default: throw Engine::FormatError("Compile error. Unknown token");
        }
        m_has_left_operand = token.Type() != kExpressionEnd && token.Type() != kParenL && token.Type() != kReturn;
    }

    void add_operator(const Token& written) {
        Token token = written.Type() == kOpMinus && !m_has_left_operand ? Token::negation() : Token(written);
        const int highest_yielding = token.Associativity() == AssociativityType::kLeft ? 0 : -1;
        while (!m_stack.empty() && m_stack.back().IsOperator() &&
               token.compare_precedence(m_stack.back()) <= highest_yielding) {
            m_output.push_back(pop(m_stack));
        }
        if (!token.IsUnary()) m_has_left_operand = false;
        m_stack.push_back(std::move(token));
    }

    void close_parenthesis() {
        while (!m_stack.empty() && !is_on_top(kParenL)) m_output.push_back(pop(m_stack));
        if (m_stack.empty()) throw UnmatchedParenthesis();
        m_stack.pop_back();
        if (is_on_top(kFunction) || is_on_top(kReturn)) m_output.push_back(pop(m_stack));
    }

    bool is_on_top(TokenType type) const { return !m_stack.empty() && m_stack.back().Type() == type; }

    void flush() {
        while (!m_stack.empty()) m_output.push_back(pop(m_stack));
    }

    Tokens m_output;
    Tokens m_stack;
    bool m_has_left_operand = false;
};

void apply_operator(const Token& token, Tokens& stack, VariableScope scope) {
    std::optional<Token> right;
    if (!token.IsUnary()) right = pop(stack);
    Token left = pop(stack);
    token.evaluate(left, std::move(right), scope);
    stack.push_back(std::move(left));
}

void apply_function(const Token& token, Tokens& stack, ValueRegistry& registry) {
    std::optional<Token> params;
    if (!stack.empty()) params = pop(stack);
    Token result;
    Expression::call_function(token.RawString(), params ? &*params : nullptr, registry, result);
    stack.push_back(std::move(result));
}

/// The value of the last statement.
Token run(const Tokens& program, VariableScope scope) {
    Tokens stack;
    Token value;
    for (const Token& token : program) {
        switch (token.Type()) {
            case kFloat:
            case kInt:
            case kString:
            case kVariable:
            case kEmptyList: stack.push_back(token); break;
            case kFunction: apply_function(token, stack, *scope.registry); break;
            case kExpressionEnd:
                if (!stack.empty()) value = pop(stack);
                break;
            case kReturn: return stack.empty() ? Token() : pop(stack);
            default:
                if (token.IsOperator()) apply_operator(token, stack, scope);
        }
    }
    if (!stack.empty() && program.back().Type() != kExpressionEnd) value = pop(stack);
    return value;
}

}  // namespace

void Expression::register_function(std::shared_ptr<ExpressionFn> fn) {
    const std::string name(fn->Name());
    s_dict_fn[name] = std::move(fn);
}

void Expression::call_function(std::string_view fn_name, const Token* params_in, ValueRegistry& registry,
                               Token& result_out) {
    const auto found = s_dict_fn.find(fn_name);
    if (found != s_dict_fn.end()) return found->second->on_call(params_in, registry, result_out);
    DebugManager::log_error(SYSTEM_LOG_ID, fmt::format("Could not find ExpressionFn : \"{}\"", fn_name));
}

Tokens Expression::tokenize(std::string_view script) {
    Tokens tokens;
    while (!script.empty()) {
        auto length = run_length(script, is_white_space);
        length += token_length(script.substr(length));
        length += run_length(script.substr(length), is_white_space);

        // Only blanks separate: a tab or a line break stays in the piece beside it.
        const auto piece = Engine::trim(script.substr(0, length), " ");
        if (!piece.empty()) tokens.emplace_back(piece);
        script.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return tokens;
}

Tokens Expression::compile(const Tokens& tokens_in) {
    try {
        return Compiler().compile(tokens_in);
    } catch (const UnmatchedParenthesis&) {
        return {};
    } catch (const Engine::FormatError& error) {
        DebugManager::log_error(SYSTEM_LOG_ID, error.what());
        return {};
    }
}

float Expression::execute(std::string_view script, VariableScope scope, Token* token_result_out) {
    return execute(compile(script), scope, token_result_out);
}

float Expression::execute(const Tokens& token_list, VariableScope scope, Token* token_result_out) {
    if (!scope.registry) scope.registry = &ValueRegistry::Instance();

    Token value;
    try {
        value = run(token_list, scope);
    } catch (const Engine::Error& error) {
        DebugManager::log_error(SYSTEM_LOG_ID, fmt::format("Runtime error. {}", error.what()));
    }
    if (token_result_out) *token_result_out = Token(value);
    return value.as_float(scope);
}

void Expression::debug_token_list(const Tokens& token_list) {
    std::string text = "Token Disassembly:\n\n";
    for (const Token& token : token_list) text += fmt::format(" {}({})\n", token.get_type_string(), token.RawString());
    Engine::Console::log(text);
}

}  // namespace Ostrik
