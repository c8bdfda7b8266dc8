#pragma once

#include <string>

namespace Trel {

/// An entry whose id no other in its list may have.
class IUnique {
public:
    virtual ~IUnique() = default;

    /// For logs and tools.
    virtual const std::string& EditorDisplayName() const = 0;
    virtual const std::string& UniqueID() const = 0;
};

}  // namespace Trel
