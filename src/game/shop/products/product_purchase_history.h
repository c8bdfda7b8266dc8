#pragma once

#include <memory>
#include <optional>

#include "engine/core/time/date_time.h"
#include "game/spine/saving/saved_array_capped.h"

namespace Trel {

class ProductBase;
class RewardBase;
struct ProductReceipt;

/// The last 30 days' purchases that were paid in premium currency: their prices and their dates, oldest first.
class ProductPurchaseHistory {
public:
    static void setup();

    static const SavedArrayCapped<int>& ShortTerm() { return s_short_term.value(); }
    static const SavedArrayCapped<Engine::DateTime>& ShortTermDates() { return s_short_term_dates.value(); }

private:
    static void remove_expired();
    static void on_product_purchased_listener(const std::shared_ptr<ProductBase>& product,
                                              const std::shared_ptr<RewardBase>& reward, const ProductReceipt& receipt);

    static inline std::optional<SavedArrayCapped<int>> s_short_term;
    static inline std::optional<SavedArrayCapped<Engine::DateTime>> s_short_term_dates;
};

}  // namespace Trel
