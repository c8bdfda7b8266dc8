#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/data/value.h"
#include "engine/core/event.h"

namespace Ostrik {

/// The files that testers place in the QA companion's folder. Paths are relative to it; a failed read is empty.
class IFileHandler {
public:
    virtual ~IFileHandler() = default;

    virtual std::string SystemPath() const = 0;
    virtual void initialize() = 0;

    virtual std::string read_file(const std::string& path) = 0;
    virtual void write_to_file(const std::string& path, std::string_view text) = 0;
    void write_to_file(const std::string& path, Engine::ByteView bytes) { write_to_file(path, Engine::as_text(bytes)); }
    virtual void delete_file(const std::string& path) = 0;

    virtual Engine::Bytes read_file_as_bytes(const std::string& path);
    /// Empty unless the file holds a JSON object.
    virtual Engine::ValueMap read_file_as_json_dict(const std::string& path);
    /// Laid out for people to read.
    void write_json_to_file(const std::string& path, const Engine::ValueMap& json);

    /// With the paths of the available files.
    Engine::Event<std::vector<std::string>> OnSystemReady;
};

}  // namespace Ostrik
