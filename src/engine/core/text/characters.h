#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What comes from outside, made fit to keep or to repeat.
namespace Engine {

/// `text` without its malformed bytes: each sequence that is not a character (a stray continuation byte, a lead byte
/// cut short, an overlong form, a surrogate, a value past U+10FFFF) is dropped, and every character is kept.
std::string without_malformed(std::string_view text);

/// For a message that repeats what it was given: a text of more than `most` characters becomes its first `most`, an
/// ellipsis and how many there were in all.
std::string abridged(std::string_view text, std::size_t most = 60);
/// `message` with each of `quoted` that is longer than `most` characters abridged wherever it stands in it.
std::string abridged_within(std::string_view message, std::span<const std::string_view> quoted, std::size_t most = 60);
/// What a message about a command line may repeat of it: each argument after the program's name, and the value of
/// each that has the form "--name=value".
std::vector<std::string_view> pieces_of_command_line(int argument_count, const char* const* arguments);

}  // namespace Engine
