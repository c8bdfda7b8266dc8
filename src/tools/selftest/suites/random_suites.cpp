/*
 * Checks that `RandomHelper` keeps a repeatable sequence for each seed type, by comparing draws
 * with fixed lists of numbers. Ints, floats and percents of a seed type share one sequence, while
 * doubles have another, so the draws of one kind must not move the other. A seed type that has no
 * seed draws its ints from `Engine::Random::Global()`. `setup` seeds the first type, and the tests
 * reset it wherever they want its numbers from the start again.
 */
#include "framework/foundation/math/random_helper.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

class RandomHelper_UnitTest : public TestCase {
public:
    void setup() override { RandomHelper::set_random_seed(SEED_TYPE_ONE, SEED_TYPE_ONE_SEED); }
    void shutdown() override { RandomHelper::clear_all_seeds(); }

    void test_reset_seeds() {
        // The second pass has to repeat the first, which shows that one reset rewinds the ints and
        // the doubles alike.
        for (int pass = 0; pass < 2; ++pass) {
            expect_ints(SEED_TYPE_ONE, ONE_INTS);
            expect_doubles(SEED_TYPE_ONE, std::span(ONE_DOUBLES).first(3));
            RandomHelper::reset_random_seed(SEED_TYPE_ONE);
        }
    }

    void test_set_clear_seeds() {
        RandomHelper::set_random_seed(SEED_TYPE_TWO, SEED_TYPE_TWO_SEED);
        // The draws of both types are mixed below, and must move neither each other nor the shared
        // generator.
        const auto shared_state = Engine::Random::Global().CurrentState();
        expect_ints(SEED_TYPE_ONE, ONE_INTS);
        expect_ints(SEED_TYPE_TWO, TWO_INTS);
        expect_doubles(SEED_TYPE_ONE, ONE_DOUBLES);
        expect_doubles(SEED_TYPE_TWO, TWO_DOUBLES);
        Assert::isEqual(shared_state, Engine::Random::Global().CurrentState());

        RandomHelper::reset_random_seed(SEED_TYPE_ONE);
        // The second type goes on with its fourth int: neither its own doubles nor the reset of
        // the first type changed its place.
        Assert::isEqual(TWO_FOURTH_INT, draw_int(SEED_TYPE_TWO));

        // Rewound here but read after the loop, so the last check also shows that clearing the
        // first type and using the shared generator leave it alone.
        RandomHelper::reset_random_seed(SEED_TYPE_TWO);
        RandomHelper::clear_random_seed(SEED_TYPE_ONE);
        for (const char* seed_type : {SEED_TYPE_THREE, "", SEED_TYPE_ONE}) {
            // A copy, which can foretell the next int without moving the real generator. Each then
            // makes one draw, and their states must still agree at the end of the turn.
            Engine::Random shared = Engine::Random::Global();
            Assert::isEqual(shared.range(0, INT_LIMIT), draw_int(seed_type));
            // A double comes from a generator of its own, and leaves the shared sequence where it was.
            const double drawn = RandomHelper::random(0.0, 1.0, seed_type);
            Assert::isTrue(drawn >= 0 && drawn < 1);
            RandomHelper::chance_check(0.5, seed_type);
            Assert::isEqual(shared.CurrentState(), Engine::Random::Global().CurrentState());
        }
        expect_doubles(SEED_TYPE_TWO, TWO_DOUBLES);
    }

    void test_float_seeds() {
        check_shares_the_int_sequence(ONE_FLOATS, [] { return RandomHelper::random(0.0f, 50.0f, SEED_TYPE_ONE); });
    }

    void test_double_seeds() {
        expect_doubles(SEED_TYPE_ONE, ONE_DOUBLES);
        RandomHelper::reset_random_seed(SEED_TYPE_ONE);
        for (int i = 0; i < 3; ++i) {
            Assert::isEqual(ONE_INTS[i], draw_int(SEED_TYPE_ONE));
            // A span of one row, so that ints and doubles take turns and each kind must still go
            // through its list without a gap.
            expect_doubles(SEED_TYPE_ONE, {&ONE_DOUBLES[i], 1});
        }
    }

    void test_percent_seeds() {
        check_shares_the_int_sequence(ONE_PERCENTS, [] { return RandomHelper::random_percent(SEED_TYPE_ONE); });
    }

    void test_chance_seeds() {
        // A chance holds when the draw lies below it. The float draws start like `ONE_PERCENTS`,
        // at 0.56, 0.77 and 0.57, so at 0.5 the first three fail. The double draws start at 17.07
        // / 50.89 = 0.34 and 3576.3 / 5000 = 0.72, hence T and then F.
        check_chances<float>("FFFFT", "TFFFF", "TTTTF");
        RandomHelper::reset_random_seed(SEED_TYPE_ONE);
        check_chances<double>("TFTTF", "FFFFF", "TTTTT");
    }

private:
    struct DoubleDraw {
        double min, max, wanted;
    };

    static constexpr const char* SEED_TYPE_ONE = "SeedTypeOne";
    static constexpr const char* SEED_TYPE_TWO = "SeedTypeTwo";
    static constexpr const char* SEED_TYPE_THREE = "SeedTypeThree";
    static constexpr int SEED_TYPE_ONE_SEED = -1;
    static constexpr int SEED_TYPE_TWO_SEED = 12345;
    static constexpr int INT_LIMIT = 50000;

    // Cut off, not rounded: the first draw is 0.5598917, which times 50000 is 27994.585, and 27994
    // is wanted. `ONE_FLOATS` holds the same draws times 50.
    static constexpr int ONE_INTS[] = {27994, 38371, 28723};
    static constexpr int TWO_INTS[] = {37190, 6502, 36165};
    static constexpr int TWO_FOURTH_INT = 27662;
    static constexpr float ONE_FLOATS[] = {27.99459f, 38.37173f, 28.72344f};
    static constexpr float ONE_PERCENTS[] = {0.5598917f, 0.7674345f, 0.5744687f};
    // A range may run downwards: from 0 to -50 the result is negative.
    static constexpr DoubleDraw ONE_DOUBLES[] = {{0, 50.89234, 17.07486705831}, {0, 5000, 3576.305942119},
                                                 {0, 2, 0.7392692895644},       {0, -50, -24.42964206726},
                                                 {0, -5000, -3822.330341263},   {-2, 10.58, 1.501640592162}};
    static constexpr DoubleDraw TWO_DOUBLES[] = {
        {0, 50, 18.73047999364}, {0, 5000, 3474.646738058}, {0, 2, 0.6902483057635}};

    static int draw_int(const char* seed_type) { return RandomHelper::random(0, INT_LIMIT, seed_type); }

    static void expect_ints(const char* seed_type, std::span<const int> numbers) {
        for (const int wanted : numbers) Assert::isEqual(wanted, draw_int(seed_type));
    }

    static void expect_doubles(const char* seed_type, std::span<const DoubleDraw> draws) {
        for (const auto& [min, max, wanted] : draws)
            Assert::isEqual(wanted, RandomHelper::random(min, max, seed_type), 1e-7);
    }

    // Checks `draw` by itself, then rewinds and lets it take turns with ints. The int, the `draw`
    // and the int must be the first, second and third of one sequence. `numbers` needs at least
    // two entries.
    static void check_shares_the_int_sequence(std::span<const float> numbers, float (*draw)()) {
        constexpr double TOLERANCE = 1e-5;
        for (const float wanted : numbers) Assert::isEqual(wanted, draw(), TOLERANCE);
        RandomHelper::reset_random_seed(SEED_TYPE_ONE);
        Assert::isEqual(ONE_INTS[0], draw_int(SEED_TYPE_ONE));
        Assert::isEqual(numbers[1], draw(), TOLERANCE);
        Assert::isEqual(ONE_INTS[2], draw_int(SEED_TYPE_ONE));
    }

    /// The certain checks come first: had they drawn, the five outcomes at each chance would shift.
    template <class Real>
    static void check_chances(std::string_view at_half, std::string_view at_quarter,
                              std::string_view at_three_quarters) {
        using Limits = std::numeric_limits<Real>;
        const auto outcomes = [](const std::vector<Real>& chances) {
            std::string letters;
            for (const Real chance : chances) letters += RandomHelper::chance_check(chance, SEED_TYPE_ONE) ? 'T' : 'F';
            return letters;
        };
        Assert::isEqual("FFFTTT", outcomes({-10, -0.5, 0, 1, 2.333, 5}));
        // The round brackets make five equal chances; braces would make a list of the two numbers.
        Assert::isEqual(at_half, outcomes(std::vector<Real>(5, 0.5)));
        Assert::isEqual(at_quarter, outcomes(std::vector<Real>(5, 0.25)));
        Assert::isEqual(at_three_quarters, outcomes(std::vector<Real>(5, 0.75)));
        // NaN has to count as a failed chance. These come last, so a draw made by one of them
        // can't shift the outcomes above.
        Assert::isEqual("FTFFT", outcomes({Limits::lowest(), Limits::max(), Limits::quiet_NaN(), -Limits::infinity(),
                                           Limits::infinity()}));
    }
};

void add_random_suites(TestCatalog& catalog) {
    catalog.add<RandomHelper_UnitTest>({
        UNIT_TEST(test_reset_seeds),
        UNIT_TEST(test_set_clear_seeds),
        UNIT_TEST(test_float_seeds),
        UNIT_TEST(test_double_seeds),
        UNIT_TEST(test_percent_seeds),
        UNIT_TEST(test_chance_seeds),
    });
}

}  // namespace Ostrik
