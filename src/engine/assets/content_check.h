#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/console.h"

namespace Engine {

class SceneObject;

/// Loads every asset and makes every template and scene, inactive, to list all that is wrong with the content.
/// Whatever throws or logs an error while it runs is a fault, so a check of a higher layer needs to do no more.
class ContentCheck : public Tracked {
public:
    /// Runs once, after all assets are loaded.
    void add_check(std::string name, std::function<void()> check);
    /// Runs on an instance of each template, before any of its hooks has.
    void add_instance_check(std::function<void(SceneObject&)> check);

    /// The faults, each once; empty when there are none. Register all types and asset kinds first.
    std::vector<std::string> run();

    /// How many assets the last run looked at.
    int AssetCount() const { return m_asset_count; }

private:
    void attempt(std::string subject, const std::function<void()>& step);
    void check_template(const std::string& path);
    void check_packs();
    void on_entry_listener(const LogEntry& entry);
    void add_fault(const std::string& message);

    std::vector<std::pair<std::string, std::function<void()>>> m_checks;
    std::vector<std::function<void(SceneObject&)>> m_instance_checks;
    std::vector<std::string> m_faults;
    std::string m_subject;
    int m_asset_count = 0;
};

}  // namespace Engine
