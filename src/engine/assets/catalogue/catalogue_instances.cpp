#include <map>

#include "engine/assets/catalogue/catalogue.h"
#include "engine/assets/catalogue/instance_provider.h"
#include "engine/assets/template.h"
#include "engine/core/console.h"

namespace Engine {
namespace {

std::shared_ptr<InstanceProvider> s_provider;

/// By lifeline, since a later object can take the address of a destroyed one.
std::map<std::shared_ptr<Lifeline>, std::shared_ptr<InstanceProvider>> s_instances;

void track(const SceneObject& instance, std::shared_ptr<InstanceProvider> provider) {
    static size_t s_next_sweep = 0;
    if (s_instances.size() >= s_next_sweep) {
        std::erase_if(s_instances, [](const auto& entry) { return !entry.first->is_alive; });
        s_next_sweep = 2 * s_instances.size() + 1;
    }
    s_instances[instance.lifeline()] = std::move(provider);
}

class Instantiation : public Operation<Ref<SceneObject>> {
public:
    Instantiation(LoadHandle<Template> source, Ref<SceneObject> parent)
        : m_source(std::move(source)), m_parent(parent), m_needs_parent(parent) {}

private:
    std::string DebugName() const override { return "Instance of " + m_source.DebugName(); }
    void destroy() override { Catalogue::release_instance(m_instance); }

    void execute() override {
        if (m_source.Failure()) return fail(m_source.Failure());
        if (m_needs_parent && !m_parent) return fail(DebugName() + " lost its parent while it was loading");

        const auto provider = s_provider ? s_provider : std::make_shared<InstanceProvider>();
        try {
            m_instance = provider->provide_instance(m_source, m_parent);
            track(*m_instance, provider);
        } catch (const std::exception& fault) {
            Console::error(fault.what());
            throw;
        }
        succeed(m_instance);
    }

    LoadHandle<Template> m_source;
    Ref<SceneObject> m_parent;
    bool m_needs_parent;
    Ref<SceneObject> m_instance;
};

}  // namespace

Ref<SceneObject> InstanceProvider::provide_instance(LoadHandle<Template> source, Ref<SceneObject> parent) {
    source.release();
    return source.Result()->instantiate(parent);
}

void InstanceProvider::release_instance(Ref<SceneObject> instance) {
    instance->destroy();
}

LoadHandle<SceneObject> Catalogue::instantiate(const std::string& address, Ref<SceneObject> parent) {
    const auto source = load<Template>(address);
    return std::make_shared<Instantiation>(source, std::move(parent))->start(source);
}

bool Catalogue::release_instance(Ref<SceneObject> instance) {
    if (!instance) return false;
    const auto record = s_instances.extract(instance->lifeline());
    if (record) record.mapped()->release_instance(instance);
    return !record.empty();
}

void Catalogue::set_instance_provider(std::shared_ptr<InstanceProvider> provider) {
    s_provider = std::move(provider);
}

}  // namespace Engine
