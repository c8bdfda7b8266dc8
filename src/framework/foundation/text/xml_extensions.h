#pragma once

#include <string>

#include "engine/core/markup.h"

namespace Ostrik {

/// Writes XML that Markup::parse reads back.
class XmlExtensions {
public:
    /// What the node holds, without its own tags, indented by that many spaces a level.
    static std::string to_string(const Engine::Markup& node, int indentation);
    /// The same with its own tags.
    static std::string to_document(const Engine::Markup& node, int indentation = 2);
};

}  // namespace Ostrik
