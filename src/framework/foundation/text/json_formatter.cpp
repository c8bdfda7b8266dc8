/*
 * Reprints JSON in a single pass, breaking lines at brackets and commas while two flags keep the
 * contents of strings unchanged.
 */
#include "framework/foundation/text/json_formatter.h"

namespace Ostrik {

std::string JSONFormatter::format(std::string_view json, std::string_view indentation) {
    std::string text;
    int depth = 0;
    bool is_in_string = false, is_escaped = false;
    for (const char character : json) {
        if (is_in_string) {
            text += character;
            // Uses the escape flag before the next line updates it, so a quote after one backslash
            // stays in the string and a quote after two ends it.
            is_in_string = is_escaped || character != '"';
            is_escaped = !is_escaped && character == '\\';
        } else if (character == '{' || character == '[') {
            // The parentheses build a string first, as a char plus a literal would be pointer
            // arithmetic.
            text += character + ("\n" + repeat(indentation, ++depth));
        } else if (character == '}' || character == ']') {
            text += "\n" + repeat(indentation, --depth) + character;
        } else if (character == ',') {
            text += ",\n" + repeat(indentation, depth);
        } else if (character == ':') {
            text += ": ";
        } else if (character != ' ' && character != '\t' && character != '\n') {
            text += character;
            is_in_string = character == '"';
        }
    }
    return text;
}

std::string JSONFormatter::repeat(std::string_view str, int count) {
    std::string text;
    // A negative count gives an empty text, so a surplus closing bracket adds no indentation.
    for (int i = 0; i < count; ++i) text += str;
    return text;
}

}  // namespace Ostrik
