#pragma once

#include <vector>

#include "framework/config/expressions/token.h"

namespace Ostrik {

/// A function that expressions call by name.
class ExpressionFn {
public:
    virtual ~ExpressionFn() = default;

    virtual std::string_view Name() const = 0;
    /// `params` is the first argument, or null. `result` arrives blank, and stays so when the arguments do not fit.
    virtual void on_call(const Token* params, ValueRegistry& registry, Token& result) const = 0;
};

/// The small language of configuration conditions (docs/configuration.md). Main thread only.
class Expression {
public:
    using Tokens = std::vector<Token>;

    static constexpr std::string_view SYSTEM_LOG_ID = "Expression";

    /// Replaces a function of the same name.
    static void register_function(std::shared_ptr<ExpressionFn> fn);
    static void unregister_all_functions() { s_dict_fn.clear(); }
    static void call_function(std::string_view fn_name, const Token* params_in, ValueRegistry& registry,
                              Token& result_out);

    /// A character that starts no token is skipped.
    static Tokens tokenize(std::string_view script);

    /// The program in postfix order; empty when the text is malformed, with an error logged for a token that has no
    /// place in a program.
    static Tokens compile(std::string_view script) { return compile(tokenize(script)); }
    static Tokens compile(const Tokens& tokens_in);

    /// The value of the last statement, which `token_result_out` receives too. A fault is logged and gives 0.
    /// With no registry, `ValueRegistry::Instance()` serves.
    static float execute(std::string_view script, VariableScope scope = {}, Token* token_result_out = nullptr);
    static float execute(const Tokens& token_list, VariableScope scope = {}, Token* token_result_out = nullptr);

    static void debug_token_list(const Tokens& token_list);

private:
    static inline std::map<std::string, std::shared_ptr<ExpressionFn>, std::less<>> s_dict_fn;
};

}  // namespace Ostrik
