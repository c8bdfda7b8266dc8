/*
 * Decides whether a layer or segment condition holds, and reads and writes the text members of the
 * file format.
 */
#include "framework/config/layers/layer_format.h"

#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "framework/config/expressions/expression.h"

namespace Ostrik::LayerFormat {

bool is_expression(std::string_view condition) {
    return !condition.empty() && !Engine::equals_ignore_case(condition, "true") &&
           !Engine::equals_ignore_case(condition, "false");
}

bool holds(std::string_view condition, ValueRegistry& registry) {
    // Constants are settled without touching the registry: "" and "TRUE" hold, "False" does not.
    if (!is_expression(condition)) return !Engine::equals_ignore_case(condition, "false");

    Token result;
    Expression::execute(condition, registry, &result);
    // The result is read as an integer, so any value other than 0 holds.
    return result.as_int(registry) != 0;
}

void read_text(const Engine::ValueMap& dict, std::string_view key, std::string& field) {
    if (const auto* value = dict.get(key)) field = value->IsText() ? *value->as_text() : "";
}

std::string text_member(std::string_view key, std::string_view text) {
    return fmt::format("\"{}\":{},", key, Engine::Json::quote(text));
}

}  // namespace Ostrik::LayerFormat
