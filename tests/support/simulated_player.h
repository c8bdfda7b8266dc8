#pragma once

#include <vector>

#include "game/spine/worlds/world_type.h"
#include "support/sandbox.h"

namespace Testing {

/// The game as it ships, with no view, on a virtual clock that starts at eight in the morning.
class ShippedGame {
public:
    explicit ShippedGame(int seed = 1);

    /// Loads the save, if there is one, and runs the first frame.
    static void start();
    static void run_frame(double seconds);
    static void away(double seconds);

private:
    Sandbox m_sandbox;
};

/// Plays a world as a sensible person would, in four visits of ten minutes a day. It takes the free crates, but
/// watches no video and buys nothing in the shop. In a festival, quests rank it up as they are claimed.
class SimulatedPlayer {
public:
    explicit SimulatedPlayer(Trel::WorldType world = Trel::WorldType::Main) : m_world(world) {}

    static constexpr double VISIT_SECONDS = 600;
    static constexpr double DAY = 86400;

    struct RankReached {
        int rank;
        /// Since the first start, and of that the time spent in the game.
        double seconds, played_seconds;
    };

    /// One visit, and the time away after it.
    void visit();
    /// False when the days run out first.
    bool play_until_rank(int rank, double days);
    /// Visits for as long as the seconds last.
    void play_for(double seconds);

    const std::vector<RankReached>& Ranks() const { return m_ranks; }
    double Seconds() const { return m_seconds; }

private:
    void act();
    void claim_prizes();

    Trel::WorldType m_world;
    std::vector<RankReached> m_ranks{{1, 0, 0}};
    double m_seconds = 0, m_played_seconds = 0;
    int m_visits = 0;
};

}  // namespace Testing
