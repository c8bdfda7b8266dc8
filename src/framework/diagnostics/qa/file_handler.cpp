/*
 * Builds the byte and JSON forms of file access on read_file() and write_to_file(), which a
 * subclass supplies, so a failed read comes out as empty bytes or an empty map.
 */
#include "framework/diagnostics/qa/file_handler.h"

#include "engine/core/data/json.h"
#include "framework/foundation/text/json_formatter.h"

namespace Ostrik {

Engine::Bytes IFileHandler::read_file_as_bytes(const std::string& path) {
    const std::string contents = read_file(path);
    return {contents.begin(), contents.end()};
}

Engine::ValueMap IFileHandler::read_file_as_json_dict(const std::string& path) {
    return Engine::Json::parse(read_file(path)).value.Members();
}

void IFileHandler::write_json_to_file(const std::string& path, const Engine::ValueMap& json) {
    write_to_file(path, JSONFormatter::format(Engine::Json::write(json)));
}

}  // namespace Ostrik
