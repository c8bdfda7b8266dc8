#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/console.h"

namespace Engine {

struct AssetKind;
class SceneObject;

/// Loads every asset and makes every template and scene, inactive, to list all that is wrong with the content.
/// Whatever throws or logs an error while it runs is a fault, so a check of a higher layer needs to do no more.
class ContentCheck : public Tracked {
public:
    /// Runs once, after all assets are loaded.
    void add_check(std::string name, std::function<void()> check);
    /// Runs on an instance of each template, before any of its hooks has.
    void add_instance_check(std::function<void(SceneObject&)> check);

    /// Also lists the assets of `kind` that nothing names: no other content file, and no source of references.
    void list_unreferenced(const AssetKind& kind);
    /// Gives the paths of listed assets that code opens by names of its own making, with or without their extension;
    /// a missing one is a fault when `each_must_exist`. It runs after the checks.
    void add_references(std::function<std::vector<std::string>()> references, bool each_must_exist = true);

    /// The faults, each once; empty when there are none. Register all types and asset kinds first.
    std::vector<std::string> run();

    /// How many assets the last run looked at.
    int AssetCount() const { return m_asset_count; }
    /// The content files of the listed kinds that nothing named in the last run, sorted.
    const std::vector<std::string>& Unreferenced() const { return m_unreferenced; }

private:
    void attempt(std::string subject, const std::function<void()>& step);
    void check_template(const std::string& path);
    void check_packs();
    void find_unreferenced();
    void on_entry_listener(const LogEntry& entry);
    void add_fault(const std::string& message);

    std::vector<std::pair<std::string, std::function<void()>>> m_checks;
    std::vector<std::function<void(SceneObject&)>> m_instance_checks;
    std::vector<const AssetKind*> m_listed_kinds;
    std::vector<std::pair<std::function<std::vector<std::string>()>, bool>> m_reference_sources;
    std::vector<std::string> m_unreferenced;
    std::vector<std::string> m_faults;
    std::string m_subject;
    int m_asset_count = 0;
};

}  // namespace Engine
