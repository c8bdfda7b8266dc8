/*
 * Mirrors a std::set in one text of the save store, with the items joined by a delimiter. Each
 * save rewrites the whole text, and each load replaces the whole set.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

/// A set of texts or ints under one key of the save store. The operations of the base do not save.
template <class T>
class PersistentSet : public std::set<T> {
public:
    // No item may contain the delimiter: the text "a|b" would come back as the two items "a" and
    // "b".
    static constexpr char DEFAULT_DELIMITER = '|';

    // With auto_load off the set starts empty, so load has to come before the first save, or the
    // stored items are overwritten.
    explicit PersistentSet(std::string save_key, bool auto_load = true, char delimiter = DEFAULT_DELIMITER)
        : m_save_key(std::move(save_key)), m_delimiter(delimiter) {
        if (auto_load) load();
    }

    void add_and_save(const T& item) {
        this->insert(item);
        save();
    }

    void remove_and_save(const T& item) {
        this->erase(item);
        save();
    }

    void clear_and_save() {
        this->clear();
        save();
    }

    void load() {
        this->clear();
        // Empty pieces are dropped, so an empty stored text gives an empty set. For ints, a piece
        // that does not parse is skipped and the rest still load.
        for (auto& piece : Engine::split(SaveSystem::get_string(m_save_key), m_delimiter, Engine::EmptyPieces::Drop)) {
            if constexpr (std::same_as<T, std::string>) {
                this->insert(std::move(piece));
            } else if (const auto number = Engine::parse_int(piece)) {
                this->insert(*number);
            }
        }
    }

    void save() const {
        std::vector<std::string> pieces;
        // The set iterates in order, so equal sets give equal texts: 10 and 2 are stored as
        // "2|10".
        for (const T& item : *this) pieces.push_back(Engine::to_text(item));
        SaveSystem::set_string(m_save_key, Engine::join(pieces, {&m_delimiter, 1}));
    }

private:
    std::string m_save_key;
    char m_delimiter;
};

}  // namespace Trel
