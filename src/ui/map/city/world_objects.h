#pragma once

#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/event.h"
#include "game/content/resources/resource_base.h"
#include "ui/hud/motion/tween_helper.h"

namespace Engine {
class Material;
}  // namespace Engine

namespace Trel {

class BusinessSlot;
class Currency;

/// An object of the city on the map. Every one is pooled by its resource id.
class WorldObjectBase : public ResourceBase {
public:
    using Node = Engine::Ref<Engine::SceneObject>;

    static void describe(Engine::TypeInfo<WorldObjectBase>& type);

    Engine::Vec3 LocalPosition() const { return Owner().LocalPosition(); }
    void set_local_position(Engine::Vec3 position) { Owner().set_local_position(position); }
    Node Parent() const { return Owner().Parent(); }
    void set_parent(const Node& parent) { Owner().set_parent(parent, false); }
    Engine::Vec3 Position() const;
    void set_position(Engine::Vec3 position) { Owner().set_position(position); }
    Engine::Quaternion Rotation() const;
    void set_rotation(Engine::Quaternion rotation) { Owner().set_rotation(rotation); }
    Engine::Vec3 Scale() const { return Owner().LocalScale(); }
    void set_scale(Engine::Vec3 scale) { Owner().set_local_scale(scale); }
};

/// A slot's building, or the empty lot before one stands there: it loops its production clip while the slot produces
/// and plays its purchased clip when it is bought.
class WorldObjectBuilding : public WorldObjectBase {
public:
    static constexpr std::string_view EMPTY_LOT_NAME_PREFIX = "WorldObjectEmptyLot";

    static void describe(Engine::TypeInfo<WorldObjectBuilding>& type);

    /// 0 without a purchased clip.
    float AnimationPurchasedDuration() const;
    bool IsPlayingMaturation() const;

    /// Answers the clip's length.
    float play_purchased_animation();
    void play_maturation();
    /// Otherwise the loop ends at the end of its current pass.
    void stop_maturation(bool instant);
    void reset_animation();

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;

private:
    void on_stop_maturation();

    Engine::Ref<Engine::Animation> m_animation;
    Engine::Ref<Engine::AnimationClip> m_animation_maturation;
    Engine::Ref<Engine::AnimationClip> m_animation_purchased;
    Engine::Ref<Engine::AnimationState> m_animation_state_maturation;
    Engine::RoutineHandle m_wait_to_stop;
};

/// The arrow that points at the first trucks while the player learns that they deliver.
class WorldObjectTransportArrow : public WorldObjectBase {
public:
    static constexpr std::string_view RESOURCE_PATH =
        "Assets/Prefabs/WorldObjects/Transports/WorldObjectTransportArrow";

    static inline Engine::Event<WorldObjectTransportArrow&> on_transport_arrow_fade_out_event;

    static void describe(Engine::TypeInfo<WorldObjectTransportArrow>& type);

    void fade_out();
    bool IsFading() const { return static_cast<bool>(m_wait_for_fade); }

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_enable() override;
    void on_destroy() override;

private:
    void on_fade_complete();

    TweenHelper::List m_tweens_fade_out;
    std::vector<Engine::Ref<Engine::Material>> m_materials;
    Engine::RoutineHandle m_wait_for_fade;
};

/// People in front of a building; more of them the higher its level.
class WorldObjectCrowd : public WorldObjectBase {
public:
    static void describe(Engine::TypeInfo<WorldObjectCrowd>& type);

    void populate(BusinessSlot* data);
    void refresh();
    void return_to_pool(bool send_to_recycling = true) override;

private:
    void on_currency_change_listener(Currency& currency, double delta, std::string_view source);

    Engine::Ref<Engine::Animation> m_animation;
    std::vector<Engine::Ref<Engine::SceneObject>> m_meshes_people;
    BusinessSlot* m_business_slot = nullptr;
};

}  // namespace Trel
