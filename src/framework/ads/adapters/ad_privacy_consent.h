#pragma once

#include "engine/core/delegate.h"

namespace Ostrik {

/// Whether the player has granted consent to personalised ads, which the ad networks are told. The game's terms of
/// service answer it; nobody answering means no consent.
struct AdPrivacyConsent {
    static inline Engine::Delegate<bool()> is_granted;

    static bool IsGranted() { return is_granted && is_granted(); }
};

}  // namespace Ostrik
