/*
 * Carries out operators on tokens. `evaluate` picks one common kind for both operands, text before
 * float before int, reads them as that kind and hands the copies to `evaluate_numbers` or
 * `evaluate_texts`. The result replaces the left operand, except that an assignment to a variable
 * writes through to the registry and leaves the token a variable.
 */
#include "engine/core/numbers.h"
#include "framework/config/expressions/token.h"

namespace Ostrik {

using enum TokenType;

namespace {

// Comparisons and logic yield 1 or 0. Division by zero gives 0 and the remainder by zero gives the
// left operand, so neither traps. The default returns the right operand, which is what makes a
// plain `kOpAssign` store it.
int compute(TokenType operation, int a, int b) {
    switch (operation) {
        case kOpPlus: return Engine::wrapping_add(a, b);
        case kOpMinus: return Engine::wrapping_subtract(a, b);
        case kOpMultiply: return Engine::wrapping_multiply(a, b);
        // In 64 bits, where the smallest int can be divided by -1.
        case kOpDivide: return b == 0 ? 0 : static_cast<int>(std::int64_t{a} / b);
        case kOpMod: return b == 0 ? a : static_cast<int>(std::int64_t{a} % b);
        case kOpCmpEQ: return a == b;
        case kOpCmpNE: return a != b;
        case kOpCmpLE: return a <= b;
        case kOpCmpGE: return a >= b;
        case kOpCmpLT: return a < b;
        case kOpCmpGT: return a > b;
        case kOpLogicalAnd: return a && b;
        case kOpLogicalOr: return a || b;
        default: return b;
    }
}

// Results can differ from the int version: 7 % 2 is 1 there, but here 3.5 - 3 = 0.5. Equality and
// truth are judged with a tolerance while "<" and ">" are exact, so for two nearly equal numbers
// both "<" and "==" can hold.
float compute(TokenType operation, float x, float y) {
    using Engine::approximately;
    switch (operation) {
        case kOpPlus: return x + y;
        case kOpMinus: return x - y;
        case kOpMultiply: return x * y;
        case kOpDivide: return x / y;
        // The fraction of the quotient, not the remainder: layer files rely on it.
        case kOpMod: return x / y - std::floor(x / y);
        case kOpCmpEQ: return approximately(x, y);
        case kOpCmpNE: return !approximately(x, y);
        case kOpCmpLE: return x < y || approximately(x, y);
        case kOpCmpGE: return x > y || approximately(x, y);
        case kOpCmpLT: return x < y;
        case kOpCmpGT: return x > y;
        case kOpLogicalAnd: return !approximately(x, 0) && !approximately(y, 0);
        case kOpLogicalOr: return !approximately(x, 0) || !approximately(y, 0);
        default: return y;
    }
}

/// The operation whose result an assignment stores; nothing for an operator that assigns nothing.
std::optional<TokenType> assigned_operation(TokenType type) {
    switch (type) {
        case kOpAssign: return kOpAssign;
        case kOpPlusAssign: return kOpPlus;
        case kOpMinusAssign: return kOpMinus;
        case kOpMultiplyAssign: return kOpMultiply;
        case kOpDivideAssign: return kOpDivide;
        case kOpModAssign: return kOpMod;
        default: return std::nullopt;
    }
}

}  // namespace

template <class Number>
void Token::evaluate_numbers(Token& left, Number a, Number b, VariableScope scope) const {
    // Must come before the unary test, since "++" and "--" have the unary precedence too and would
    // otherwise be negated.
    if (Type() == kOpInc || Type() == kOpDec) {
        if (left.Type() != kVariable) left = of(compute(Type() == kOpInc ? kOpPlus : kOpMinus, a, Number(1)));
    } else if (IsUnary()) {
        left = of(compute(kOpMinus, Number(0), a));
    } else if (const auto operation = assigned_operation(Type()); !operation) {
        // A fresh token replaces `left`, so a variable on the left is only read and keeps its
        // value in the registry.
        left = of(compute(Type(), a, b));
    } else if constexpr (std::is_same_v<Number, int>) {
        left.set_int(compute(*operation, a, b), scope);
    } else {
        left.set_float(compute(*operation, a, b), scope);
    }
}

// A number token has no text, so "level" + 3 gives "level", and "3" == 3 gives 0. Comparisons
// leave a float of 1 or 0.
void Token::evaluate_texts(Token& left, const Text& a, const Text& b, VariableScope scope) const {
    switch (Type()) {
        case kOpPlus:
        case kOpPlusAssign:
            // For "+" the left operand becomes a plain text, otherwise `set_string` would write
            // the sum into the variable. For "+=" a variable stays one, because that write is
            // wanted. `a` is a copy, so the reset does not lose it.
            if (Type() == kOpPlus || left.Type() != kVariable) left.reset(kString);
            left.set_string(a.value_or("") + b.value_or(""), scope);
            break;
        case kOpCmpEQ: left = of(static_cast<float>(a == b)); break;
        case kOpCmpNE: left = of(static_cast<float>(a != b)); break;
        case kOpAssign: left.set_string(b, scope); break;
        default:
            // Operators without a meaning for texts empty a text token: "a" * 2 gives "". A
            // variable is left as it is.
            if (left.Type() == kString) left.set_string("");
    }
}

void Token::evaluate(Token& operand_L, std::optional<Token> operand_R, VariableScope scope) const {
    // Stands in for a missing right operand. Its type is `kUnknown`, so it counts as neither text
    // nor number and reads as 0.
    const Token absent;
    const Token& other = operand_R ? *operand_R : absent;
    const bool has_text = operand_L.is_string(scope) || other.is_string(scope);
    const bool has_float = operand_L.is_float(scope) || other.is_float(scope);
    if (!has_text && !has_float && !operand_L.is_int(scope) && !other.is_int(scope)) return;

    if (Type() == kOpList) {
        // Moved rather than copied, because a copy would lose the siblings of the right operand.
        if (operand_R) operand_L.list_append(std::move(*operand_R));
    } else if (has_text) {
        evaluate_texts(operand_L, operand_L.as_string(scope), other.as_string(scope), scope);
    } else if (has_float) {
        evaluate_numbers(operand_L, operand_L.as_float(scope), other.as_float(scope), scope);
    } else {
        evaluate_numbers(operand_L, operand_L.as_int(scope), other.as_int(scope), scope);
    }
}

}  // namespace Ostrik
